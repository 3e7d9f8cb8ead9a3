/*
 * Clips the span to the grid, then appends its cells' texts row by row.
 */
#include "grid/row_text.h"

#include <algorithm>

namespace shuntline::grid {

std::string tabSeparatedRows(const TStringGrid& grid, RowSpan rows)
{
    std::string text;
    // With 20 rows, -2 to 25 becomes 0 to 19; Cells would throw EGridError outside that.
    for (std::int32_t row = std::max(rows.top, 0); row <= std::min(rows.bottom, grid.RowCount() - 1); ++row) {
        for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
            if (col > 0)
                text += '\t';
            text += grid.Cells(col, row);
        }
        text += '\n';
    }
    return text;
}

} // namespace shuntline::grid
