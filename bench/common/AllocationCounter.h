#pragma once
// Linking cc_bench_allocations puts counting versions of malloc, calloc, realloc and
// free (and the aligned forms) into the benchmark program. Every library the program
// loads calls them, SDL, SQLite and FreeType as much as C++'s operator new, so a
// benchmark can show that steady frames allocate nothing, and how much a load holds.
#include <cstddef>

namespace bench {

// Heap allocations (a malloc, calloc, realloc or aligned allocation) since the program
// started; take the difference around the frames measured. -1 in a program linked with
// cc_bench_no_allocations instead, which counts nothing.
long Allocations();

// Heap allocations made by `frames` calls of `frame`.
template <class Frame>
long AllocationsOver(int frames, Frame frame) {
  const long before = Allocations();
  for (int i = 0; i < frames; ++i) frame();
  return Allocations() - before;
}

// Bytes of heap in use now, and the most in use since ResetPeakBytes.
size_t LiveBytes();
size_t PeakBytes();
void ResetPeakBytes();

}  // namespace bench
