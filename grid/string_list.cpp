/*
 * Reads list entries through one bounds check and changes them inside update brackets, so that a
 * listener hears of an add or a clear once the outermost bracket closes.
 */
#include "grid/string_list.h"

#include "grid/allocation.h"
#include "grid/update_bracket.h"

#include <stdexcept>
#include <string>

namespace shuntline::grid {

const Cell& TStringList::entry(std::int32_t index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return entries_[static_cast<std::size_t>(index)];
}

std::string_view TStringList::Strings(std::int32_t index) const
{
    return entry(index).text.view();
}

ObjectSlot TStringList::Objects(std::int32_t index) const
{
    return entry(index).object;
}

std::int32_t TStringList::AddObject(std::string_view text, ObjectSlot object)
{
    // Made before the change begins, so that a text that cannot be stored changes nothing.
    Cell added{CellText(text), object};
    // A full vector reallocates on the next push, so the checkpoint stands before the bracket: if
    // it throws, no listener has been told of a change.
    if (entries_.size() == entries_.capacity())
        allocationCheckpoint();
    UpdateBracket bracket(*this);
    entries_.push_back(std::move(added));
    bracket.close();
    return Count() - 1;
}

void TStringList::Clear()
{
    if (entries_.empty())
        return;
    UpdateBracket bracket(*this);
    entries_.clear();
    bracket.close();
}

void TStringList::resize(std::size_t count)
{
    // Shrinking, or growing within the capacity, needs no new storage and skips the checkpoint.
    if (count > entries_.capacity())
        allocationCheckpoint();
    entries_.resize(count);
}

} // namespace shuntline::grid
