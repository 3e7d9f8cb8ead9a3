#include "grid/row_mover.h"
#include "grid/row_text.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

namespace shuntline::grid {
namespace {

TEST(RowText, RowsAreLinesOfTabSeparatedCellsInScreenOrder)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    EXPECT_EQ(tabSeparatedRows(grid, {3, 5}),
        "3\tCCCC1\tCCCC2\tCCCC3\tCCCC4\n4\tDDDD1\tDDDD2\tDDDD3\tDDDD4\n5\tEEEE1\tEEEE2\tEEEE3\tEEEE4\n");
    EXPECT_EQ(tabSeparatedRows(grid, {1, 1}), "1\tAAAA1\tAAAA2\tAAAA3\tAAAA4\n");
    EXPECT_EQ(tabSeparatedRows(grid, {18, 40}), tabSeparatedRows(grid, {18, 19})) << "rows past the last are none";

    // The rows as they now stand, their cells with them; the record numbers are no text.
    grid.setRow(1);
    MoveGridRow(grid, 3);
    EXPECT_EQ(tabSeparatedRows(grid, {2, 3}), "3\tCCCC1\tCCCC2\tCCCC3\tCCCC4\n1\tAAAA1\tAAAA2\tAAAA3\tAAAA4\n");
}

} // namespace
} // namespace shuntline::grid
