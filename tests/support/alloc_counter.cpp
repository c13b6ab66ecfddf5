/*
 * Replaces the global new and delete operators with malloc and free so that each allocation
 * through them raises one atomic counter. Start remembers the current count and Stop returns the
 * difference, so a second Start moves the baseline for the next Stop.
 */
#include "tests/support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
long g_startedAt = 0;
}  // namespace

#ifndef __SANITIZE_ADDRESS__

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers take the nothrow form; it must pair with the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

#endif

namespace eng::test {

bool CanCountAllocations() {
#ifdef __SANITIZE_ADDRESS__
  return false;
#else
  return true;
#endif
}

long AllocationCount() { return g_allocations.load(); }

void StartCountingAllocations() { g_startedAt = g_allocations.load(); }

long StopCountingAllocations() { return g_allocations.load() - g_startedAt; }

}  // namespace eng::test
