/*
 * Interposes the process's malloc family with versions that forward to glibc and keep three
 * totals: allocations made, live bytes and their peak. Successful allocations pass through Gained
 * and frees through Lost, and both size a block with malloc_usable_size, so a block takes away on
 * free what it added. The totals are relaxed atomics, since allocations may come from several
 * threads and no other data is ordered by them.
 */
#include "bench/common/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

// glibc's own allocator under its exported internal names: the counting functions
// below take the public names, so every caller in the process reaches them first.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<long> g_allocations{0};
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void Gained(void* p) {
  if (!p) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const size_t live = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
  // has stored one at least as high.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

// Must run before the block is released, because its size is read from the block itself.
void Lost(void* p) {
  if (p) g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

}  // namespace

long bench::Allocations() { return g_allocations.load(std::memory_order_relaxed); }
size_t bench::LiveBytes() { return g_live.load(std::memory_order_relaxed); }
size_t bench::PeakBytes() { return g_peak.load(std::memory_order_relaxed); }
void bench::ResetPeakBytes() { g_peak.store(g_live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

extern "C" {

void* malloc(size_t size) {
  void* p = __libc_malloc(size);
  Gained(p);
  return p;
}

void* calloc(size_t count, size_t size) {
  void* p = __libc_calloc(count, size);
  Gained(p);
  return p;
}

void* realloc(void* old, size_t size) {
  if (!old) return malloc(size);
  if (size == 0) {
    free(old);
    return nullptr;
  }
  // Read now, since old may be gone after the call. Growing a block from 100 to 200 usable bytes
  // takes off 100, then adds 200.
  const size_t was = malloc_usable_size(old);
  void* p = __libc_realloc(old, size);
  if (!p) return nullptr;  // the old block is untouched
  g_live.fetch_sub(was, std::memory_order_relaxed);
  Gained(p);
  return p;
}

void free(void* p) {
  Lost(p);
  __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
  void* p = __libc_memalign(alignment, size);
  Gained(p);
  return p;
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  // The error is the return value; *out is written only on success.
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

}  // extern "C"
