#pragma once

// An ordered list of texts, each with an object slot, kept as cells side by side: the base of
// the grid's row views and of the string list that holds a row while it is exchanged.

#include "grid/cell.h"
#include "grid/update_bracket.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace shuntline::grid {

class TStrings {
public:
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    TStrings(TStrings&&) = delete;
    TStrings& operator=(TStrings&&) = delete;
    virtual ~TStrings() = default;

    [[nodiscard]] virtual std::int32_t Count() const = 0;
    // The view stays valid until the entry is next written.
    [[nodiscard]] virtual std::string_view Strings(std::int32_t index) const = 0;
    [[nodiscard]] virtual ObjectSlot Objects(std::int32_t index) const = 0;

    // Copies the source's texts with their objects, in order, inside one update bracket, which
    // closes also when the copy fails. A list takes as many entries as the source has; a grid
    // row takes as many as it has columns for and keeps the rest. Assigned to itself, nothing
    // changes.
    void Assign(const TStrings& source) { copyEntries(*this, source); }

    // Brackets nest; whoever listens hears of a change when the outermost one opens and closes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    [[nodiscard]] virtual bool Updating() const = 0;

protected:
    TStrings() noexcept = default;

    // The copy that every Assign makes, for any two kinds of list. Where a kind calls it with
    // both sides' kinds known, as the mover's copies are, the calls it makes on them are plain
    // calls, not virtual ones: most of a row copy's cost otherwise.
    template <class Into, class From>
    static void copyEntries(Into& into, const From& from)
    {
        if (static_cast<const void*>(&from) == static_cast<const void*>(&into))
            return;
        UpdateBracket bracket(into);
        const std::span<const Cell> cells = from.cells();
        const std::span<Cell> written = into.cellsToWrite(cells.size());
        std::copy_n(cells.begin(), written.size(), written.begin());
        bracket.close();
    }

    [[nodiscard]] virtual std::span<const Cell> cells() const noexcept = 0;
    // The cells that a copy of `count` entries writes, inside an open bracket: a list grows or
    // shrinks to that count (and may throw std::bad_alloc), a row gives the first of its own.
    [[nodiscard]] virtual std::span<Cell> cellsToWrite(std::size_t count) = 0;
};

} // namespace shuntline::grid
