#pragma once
// Counts every heap allocation of the program that includes it, so benchmarks can report
// allocations per operation. It replaces the global operator new and delete: a program
// includes it in exactly one source file.

#include <atomic>
#include <cstdlib>
#include <new>

namespace pigmenta::bench {

inline std::atomic<long> allocationCount{0};

/// Heap allocations made since the program started.
inline long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace pigmenta::bench

// GCC pairs the replacement delete's free() with the library's operator new and warns; here
// both are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  pigmenta::bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
