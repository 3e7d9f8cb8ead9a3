/*
 * Keeps the list's cells together with the shares their texts hold, which go back through
 * releaseCells when the list is destroyed, cleared or shortened. Adding and clearing call changing
 * before they touch the entries and changed afterwards; both stay silent while a bracket is open.
 * Assign hands over a contiguous source as one run, or else adds entry by entry.
 */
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

TStringList::~TStringList()
{
    releaseCells(entries_.data(), entries_.size());
}

std::int32_t TStringList::AddObject(std::string_view text, ObjectSlot object)
{
    // The text keeps its share until the list holds it, so that a failed add frees it.
    CellText stored(text);
    if (entries_.size() == entries_.capacity())
        allocationCheckpoint();
    changing();
    entries_.push_back({stored.word(), object});
    mayShare_ |= stored.isShared();
    (void)stored.take();
    changed();
    return Count() - 1;
}

void TStringList::Clear()
{
    if (entries_.empty())
        return;
    changing();
    releaseCells(entries_.data(), entries_.size());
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
    // The open bracket silences the calls inside: without it, copying five entries into a filled
    // list would fire OnChange six times, once for Clear and once per add.
    const UpdateBracket bracket(*this);
    Clear();
    const std::int32_t count = source.Count();
    for (std::int32_t i = 0; i < count; ++i)
        AddObject(source.Strings(i), source.Objects(i));
}

void TStringList::resize(std::size_t size)
{
    if (size > entries_.capacity())
        allocationCheckpoint();
    // Shares are given up while the cells still exist: going from 5 entries to 3 releases the two
    // from index 3.
    if (size < entries_.size())
        releaseCells(entries_.data() + size, entries_.size() - size);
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
