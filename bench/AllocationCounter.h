// Counts every heap allocation of the benchmark binary that includes it (once, in exactly one .cpp):
// the global operator new is replaced, so "allocations per step" figures are exact.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
// Both helpers bump one running total, then take memory from the C heap; the operators below route
// each scalar, array and aligned new into them. The total only grows, since the deletes merely
// free, so a caller subtracts two readings taken around the measured code. A request is counted
// before it is tried, so one that ends in bad_alloc counts too.
inline uint64_t g_allocations = 0;
inline uint64_t Allocations() { return g_allocations; }

inline void* CountedAlloc(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would be taken here for exhausted memory and throw.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAlloc(size); }
void* operator new[](std::size_t size) { return bench::CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) { return bench::CountedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return bench::CountedAlignedAlloc(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released by plain free, so the alignment goes unused.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
