/*
 * Replaces the global operator new and delete with versions on malloc and free that count requests
 * and can fail one on demand. Both forms of new go through allocate(), which asks failsNow() first
 * and counts only a request not made to fail. FailAfter sets the countdown that failsNow() uses
 * up. All state is atomic, so threads may allocate at the same time.
 */
#include "tests/support/allocation/allocation_hooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> allocatedBytes{0};
// Allocations left before the next one fails; negative means never fail.
std::atomic<long> allocationsBeforeFailure{-1};

// With 2 stored, two calls take it to 1 and 0, and the third finds 0, stores -1 and fails. The
// exchange lets one thread only take each step, and reloads left when another was faster.
bool failsNow() noexcept
{
    long left = allocationsBeforeFailure.load(std::memory_order_relaxed);
    while (left >= 0) {
        const long next = left == 0 ? -1 : left - 1;
        if (allocationsBeforeFailure.compare_exchange_weak(left, next, std::memory_order_relaxed))
            return left == 0;
    }
    return false;
}

// The replaced allocator stands on malloc and free; it cannot use what it replaces.
// NOLINTBEGIN(cppcoreguidelines-no-malloc)
void* allocate(std::size_t size)
{
    if (failsNow())
        throw std::bad_alloc();
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new must not, so an empty request takes one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
// NOLINTEND(cppcoreguidelines-no-malloc)

namespace shuntline::testing {

std::uint64_t allocationCount() noexcept
{
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t allocatedByteCount() noexcept
{
    return allocatedBytes.load(std::memory_order_relaxed);
}

FailAfter::FailAfter(long allocations) noexcept
{
    // The parameter hides the counter of the same name. There is one countdown for the program, so
    // a second FailAfter replaces the first one's.
    allocationsBeforeFailure.store(allocations, std::memory_order_relaxed);
}

FailAfter::~FailAfter()
{
    // Disarms a countdown that has not run out, so it cannot fail an allocation later on.
    allocationsBeforeFailure.store(-1, std::memory_order_relaxed);
}

} // namespace shuntline::testing
