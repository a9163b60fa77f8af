#pragma once

// Linking cc_bench_allocations replaces the global operator new/delete with a
// malloc/free pair that counts every allocation, so a benchmark can show that steady
// frames make none.
namespace bench {

// Heap allocations made through operator new since the program started; take the
// difference around the frames measured.
long Allocations();

// Heap allocations made by `frames` calls of `frame`.
template <class Frame>
long AllocationsOver(int frames, Frame frame) {
  const long before = Allocations();
  for (int i = 0; i < frames; ++i) frame();
  return Allocations() - before;
}

}  // namespace bench
