#pragma once

// Moves one data row of a string grid to another place, with every text and object slot of
// the row, by exchanges with its neighbours; the moved row becomes the current row.

#include "grid/string_grid.h"
#include "grid/strings.h"

#include <cstdint>

namespace shuntline::grid {

namespace detail {

// The move where the list's entries must be made first, or where the rows or the list are more
// than their bytes and the exchanges are row copies.
void moveThroughList(TStringGrid& Grid, std::int32_t from, std::int32_t ToRow, TStringList& TempList);

} // namespace detail

// Any ToRow is accepted: it is brought into the data rows first, and a move to the current
// row does nothing at all. TempList holds one row during each exchange; afterwards it holds
// the moved row. Inline, so that the common move compiles into its caller with no call: a move
// of one row costs little more than its exchange.
inline void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow, TStringList& TempList)
{
    const std::int32_t from = Grid.Row();
    // Only a target at or above the current row can need raising to the first data row.
    if (from >= ToRow && ToRow < Grid.FixedRows())
        ToRow = Grid.FixedRows();
    if (ToRow > Grid.RowCount() - 1)
        ToRow = Grid.RowCount() - 1;
    if (ToRow == from)
        return;

    // Where nothing could tell the difference, the exchanges run on the cells' bytes, with the
    // checks that every copy would make made once for the whole move.
    if (Cell* through = TempList.madePlainEntries(Grid.ColCount()); through && Grid.movePlainly(from, ToRow, through))
        return;
    detail::moveThroughList(Grid, from, ToRow, TempList);
}

// The same with a list of its own, created and freed on every call.
void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow);

} // namespace shuntline::grid
