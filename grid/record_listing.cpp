#include "grid/record_listing.h"

#include <string>

namespace shuntline::grid {

void listRecordNumbers(const TStringGrid& grid, const ListingSink& addLine)
{
    addLine("Original row numbers x 10 were saved as objects in column 0.");
    addLine("Here is the list of those objects for the current row arrangement");
    addLine("Values displayed should be 10 x current column 0 cell values");
    // From row 1, whatever the fixed rows: the header row is never listed. A plain decimal,
    // as "%d" writes it.
    const std::int32_t last = grid.RowCount() - 1;
    for (std::int32_t r = 1; r <= last; ++r)
        addLine(std::to_string(objectToRecord(grid.Objects(0, r))));
}

} // namespace shuntline::grid
