#include "grid/strings.h"

#include "grid/allocation.h"
#include "grid/string_grid.h"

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
    BeginUpdate();
    try {
        std::int32_t count = 0;
        if (const CellRun run = cellRunOf(source, count); run.cells) {
            // Emptying and refilling in one: the storage stays and is overwritten in place.
            const auto size = static_cast<std::size_t>(count);
            if (size != entries_.size()) {
                if (size > entries_.capacity())
                    allocationCheckpoint();
                entries_.resize(size);
            }
            copyCells(run.cells, entries_.data(), size, !run.mayShare && !mayShare_);
            mayShare_ = run.mayShare;
        } else {
            Clear();
            for (std::int32_t i = 0; i < count; ++i)
                AddObject(source.Strings(i), source.Objects(i));
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::updateStateChanged(bool updating)
{
    // Called with the outermost bracket, when Updating() has just changed.
    if (updating) {
        if (OnChanging)
            OnChanging();
    } else if (OnChange) {
        OnChange();
    }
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
