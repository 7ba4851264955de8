// Running out of memory on demand, and counting allocations. While an AllocationLimit lives, any
// single allocation larger than its size fails with std::bad_alloc, as in a process whose memory
// is used up; smaller ones go through. What ran before in the process makes no difference, as it
// would with a real limit on the address space. Not built under the address sanitizer, whose own
// allocator must see every allocation; PARLO_ALLOCATION_LIMIT says whether it is there.
#pragma once

#include <cstddef>

#if !defined(__SANITIZE_ADDRESS__)
#define PARLO_ALLOCATION_LIMIT 1

namespace parlo::testing {

class AllocationLimit {
  public:
    explicit AllocationLimit(std::size_t largest);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

// How many allocations the process has made so far.
std::size_t AllocationCount();

}  // namespace parlo::testing

#endif
