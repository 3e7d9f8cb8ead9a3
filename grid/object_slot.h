#pragma once

// The object slot of a cell or list entry: an opaque pointer-sized value. Nobody looks into it,
// copies what it points to or frees it. The program keeps record numbers in the slot itself.

#include <cstdint>

namespace shuntline::grid {

using ObjectSlot = void*;

// Nothing is allocated for a record number: the slot holds the number.
[[nodiscard]] inline ObjectSlot recordToObject(std::int32_t record) noexcept
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the slot holds the number itself, not an address
    return reinterpret_cast<ObjectSlot>(static_cast<std::intptr_t>(record));
}
[[nodiscard]] inline std::int32_t objectToRecord(ObjectSlot object) noexcept
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(object));
}

} // namespace shuntline::grid
