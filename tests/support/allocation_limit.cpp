#include "allocation_limit.h"

#if defined(PARLO_ALLOCATION_LIMIT)

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// The allocator is one per process, so its limit is too.
std::atomic<std::size_t> largest_allowed{std::numeric_limits<std::size_t>::max()};
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (size > largest_allowed.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace parlo::testing {

AllocationLimit::AllocationLimit(std::size_t largest) {
    largest_allowed.store(largest);
}

AllocationLimit::~AllocationLimit() {
    largest_allowed.store(std::numeric_limits<std::size_t>::max());
}

std::size_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace parlo::testing

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

#endif
