/*
 * Fills a grid cell by cell through its setters, so outside an update bracket each write reaches
 * the attached views.
 */
#include "grid/demo_contents.h"

#include <string>

namespace shuntline::grid {

void fillDemoGrid(TStringGrid& grid)
{
    for (std::int32_t c = 0; c < grid.ColCount(); ++c)
        grid.setCells(c, 0, "Column " + std::to_string(c + 1));

    const std::int32_t rowCount = grid.RowCount();
    for (std::int32_t r = 1; r < rowCount; ++r) {
        grid.setCells(0, r, std::to_string(r));
        grid.setObjects(0, r, recordToObject(10 * r));
        // Row 3 gives CCCC, so its column 2 reads CCCC2.
        const std::string letters(4, static_cast<char>(64 + r));
        for (std::int32_t c = 1; c < grid.ColCount(); ++c)
            grid.setCells(c, r, letters + std::to_string(c));
    }
}

} // namespace shuntline::grid
