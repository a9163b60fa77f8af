// bench::Allocations() and the byte counts for a program that links no counting
// malloc: -1 and 0, "not counted", so the same source builds with and without it.
#include "bench/common/AllocationCounter.h"

long bench::Allocations() { return -1; }
size_t bench::LiveBytes() { return 0; }
size_t bench::PeakBytes() { return 0; }
void bench::ResetPeakBytes() {}
