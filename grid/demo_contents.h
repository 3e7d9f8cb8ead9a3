#pragma once

// The demonstration contents: "Column n" headers, and in data row r the number r, four copies
// of the letter with code 64 + r followed by the column number, and the record number 10 x r.

#include "grid/string_grid.h"

namespace shuntline::grid {

// The window's grid: 5 columns and 20 rows, row 0 a fixed header row, no fixed column.
inline constexpr GridDimensions kDemoGridDimensions{5, 20, 0, 1};
// The height of its client area at the layout's design size, inside a border of two pixels
// above and below: nine rows fit.
inline constexpr std::int32_t kDemoClientHeight = 269;

// Writes every cell through the grid's own cell operations, one write per text and object.
void fillDemoGrid(TStringGrid& grid);

} // namespace shuntline::grid
