/*
 * Holds the program's single allocation hook, which allocationCheckpoint reads without any
 * locking.
 */
#include "grid/allocation.h"

namespace shuntline::grid {

namespace detail {
AllocationHook allocationHook = nullptr;
} // namespace detail

void setAllocationHook(AllocationHook hook) noexcept
{
    detail::allocationHook = hook;
}

} // namespace shuntline::grid
