#pragma once

// The record-number listing: three lines that say what to look for, then the record number
// of every row from row 1 down, read from the object slot of column 0, one line each.

#include "grid/string_grid.h"

#include <functional>
#include <string_view>

namespace shuntline::grid {

using ListingSink = std::function<void(std::string_view line)>;

// Writes the listing of a grid's current row order; an empty slot lists as 0.
void listRecordNumbers(const TStringGrid& grid, const ListingSink& addLine);

} // namespace shuntline::grid
