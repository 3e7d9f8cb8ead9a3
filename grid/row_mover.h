#pragma once

// Moves one data row of a string grid to another place, with every text and object slot of
// the row, by exchanges with its neighbours; the moved row becomes the current row.

#include "grid/string_grid.h"
#include "grid/string_list.h"

#include <cstdint>

namespace shuntline::grid {

// Any ToRow is accepted: it is brought into the data rows first, and a move to the current
// row does nothing at all. TempList holds one row during each exchange; afterwards it holds
// the moved row.
void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow, TStringList& TempList);

// The same with a list of its own, created and freed on every call.
void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow);

} // namespace shuntline::grid
