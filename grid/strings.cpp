#include "grid/strings.h"

#include "grid/allocation.h"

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
    Cell cell{CellText(text), object};
    if (entries_.size() == entries_.capacity())
        allocationCheckpoint();
    changing();
    mayShare_ |= cell.text.isShared();
    entries_.push_back(std::move(cell));
    changed();
    return Count() - 1;
}

void TStringList::Clear()
{
    if (entries_.empty())
        return;
    changing();
    entries_.clear();
    mayShare_ = false;
    changed();
}

void TStringList::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    if (const CellRun run = source.contiguousCells(); run.cells) {
        assignRun(run);
        return;
    }
    BeginUpdate();
    try {
        Clear();
        const std::int32_t count = source.Count();
        for (std::int32_t i = 0; i < count; ++i)
            AddObject(source.Strings(i), source.Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::resize(std::size_t size)
{
    if (size > entries_.capacity())
        allocationCheckpoint();
    entries_.resize(size);
}

void TStringList::changing()
{
    if (!Updating() && OnChanging)
        OnChanging();
}

void TStringList::changed()
{
    if (!Updating() && OnChange)
        OnChange();
}

} // namespace shuntline::grid
