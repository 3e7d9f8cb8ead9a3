#pragma once

// The demonstration contents: "Column n" headers, and in data row r the number r, four copies
// of the letter with code 64 + r followed by the column number, and the record number 10 x r.

#include "grid/string_grid.h"

namespace shuntline::grid {

// Writes every cell through the grid's own cell operations, one write per text and object.
void fillDemoGrid(TStringGrid& grid);

} // namespace shuntline::grid
