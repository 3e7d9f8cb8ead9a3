#pragma once

// Every place where the grid or a list takes memory passes this checkpoint first, so that tests
// can make any one of them fail as running out of memory would.

namespace shuntline::grid {

using AllocationHook = void (*)();

// The hook runs before each allocation and may throw std::bad_alloc; null, the default, runs
// nothing. One hook for the whole program, set only while no grid is in use on another thread.
void setAllocationHook(AllocationHook hook) noexcept;

namespace detail {
extern AllocationHook allocationHook;
} // namespace detail

inline void allocationCheckpoint()
{
    if (detail::allocationHook)
        detail::allocationHook();
}

} // namespace shuntline::grid
