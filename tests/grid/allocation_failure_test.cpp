// Out of memory inside a row copy and inside a move: what is done stays done, the bracket is
// closed, the current row is kept and nothing leaks (the sanitizer run checks the last).

#include "grid/row_mover.h"

#include "tests/support/allocation/allocation_hooks.h"
#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <new>

namespace shuntline::grid {
namespace {

using shuntline::testing::FailAfter;
using testing::RecordingView;

// Texts are shared, not copied, so a row copy allocates nothing, long texts and all; a list
// that must grow for a copy and cannot stays as it was, its bracket closed.
TEST(AllocationFailure, RowCopiesNeverAllocateAndAListThatCannotGrowClosesItsBracket)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    const std::string longText = "a text too long to keep inline";
    grid.setCells(2, 4, longText);
    RecordingView view(grid);
    view.calls.reserve(8);
    TStringList list;
    list.Add("kept");
    int closes = 0;
    list.OnChange = [&] { ++closes; };

    {
        const FailAfter failure(0);
        grid.Rows(3).Assign(grid.Rows(4));
        EXPECT_THROW(list.Assign(grid.Rows(3)), std::bad_alloc);
    }

    EXPECT_EQ(grid.Cells(2, 3), longText);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cells"}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), "kept");
    EXPECT_FALSE(list.Updating());
    EXPECT_EQ(closes, 1) << "the bracket closed as the error passed";
}

// The grid takes all its storage when it is made, so the one allocation a move can make is the
// list's storage, before the first exchange: a move fails having changed nothing, or completes.
TEST(AllocationFailure, MoveFailsOnlyBeforeItsFirstExchange)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    TStringList tempList;

    {
        const FailAfter failure(0);
        EXPECT_THROW(MoveGridRow(grid, 19, tempList), std::bad_alloc);
    }
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(testing::rowsIntact(grid));
    EXPECT_EQ(testing::rowOrder(grid), testing::startOrder());
    EXPECT_EQ(tempList.Count(), 0);
    EXPECT_FALSE(grid.Rows(1).Updating());
    EXPECT_FALSE(tempList.Updating());

    MoveGridRow(grid, 2, tempList);
    MoveGridRow(grid, 1, tempList);
    {
        const FailAfter failure(0);
        MoveGridRow(grid, 19, tempList);
    }
    EXPECT_EQ(grid.Row(), 19);
    EXPECT_EQ(testing::rowOrder(grid), testing::movedOrder(1, 19));
    EXPECT_TRUE(testing::rowsIntact(grid));
}

TEST(AllocationFailure, OwnListFailingToGrowChangesNothing)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    for (std::int32_t r = 0; r < grid.RowCount(); ++r)
        (void)grid.Rows(r);

    {
        const FailAfter failure(0);
        EXPECT_THROW(MoveGridRow(grid, 19), std::bad_alloc);
    }

    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(testing::rowsIntact(grid));
    EXPECT_EQ(grid.Cells(0, 1), "1");
}

} // namespace
} // namespace shuntline::grid
