#pragma once

// Rows of a grid as the text that spreadsheets and editors paste: one line a row, top to bottom,
// its cells' texts separated by tabs. A row's record number is no cell, and is not in it.

#include "grid/grid_view.h"
#include "grid/string_grid.h"

#include <string>

namespace shuntline::grid {

// Every line ends in a newline. Rows outside the grid are left out.
[[nodiscard]] std::string tabSeparatedRows(const TStringGrid& grid, RowSpan rows);

} // namespace shuntline::grid
