#include "grid/grid_state.h"
#include "grid/row_mover.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

namespace shuntline::grid {
namespace {

// Whatever moves rows and the selection, a state kept before puts back every cell, every record
// number, the current row and the selection.
TEST(GridState, PutsBackRowsRecordNumbersCurrentRowAndSelection)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    grid.setRow(12);
    grid.keyMoveTo(9, true);
    const GridState kept = captureState(grid);
    ASSERT_EQ(kept.selection, (RowSpan{9, 12}));

    MoveGridRow(grid, 1);
    MoveGridRow(grid, 19);
    grid.setObjects(0, 5, recordToObject(999));
    ASSERT_NE(captureState(grid), kept);

    restoreState(grid, kept);
    EXPECT_EQ(captureState(grid), kept);
    EXPECT_EQ(grid.Row(), 9);
    EXPECT_EQ(grid.Selection(), (RowSpan{9, 12}));
    EXPECT_EQ(testing::rowOrder(grid), testing::startOrder());
    EXPECT_TRUE(testing::rowsIntact(grid)) << "every record number with its row, the one written over too";
}

TEST(GridState, RefusesAStateOfAnotherSize)
{
    TStringGrid grid(testing::kDemoDimensions);
    TStringGrid other({.colCount = 2, .rowCount = 3, .fixedCols = 0, .fixedRows = 1});
    EXPECT_THROW(restoreState(grid, captureState(other)), EGridError);
}

} // namespace
} // namespace shuntline::grid
