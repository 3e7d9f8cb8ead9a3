/*
 * Tests TStringGrid by itself: its cells and row views, current row and selection, page size and
 * scrolling, and what it tells the views attached to it. Most tests use the DemoGrid fixture, make
 * a change and compare the recorded calls with the exact list expected, so an extra call fails as
 * much as a missing one. Changes made inside an update bracket are told as a single "cells" call
 * when it closes. The later tests cover how views come and go, including during a call and after
 * the grid itself is gone.
 */
#include "grid/string_grid.h"
#include "grid/string_list.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace shuntline::grid {
namespace {

using testing::RecordingView;

class DemoGrid : public ::testing::Test {
protected:
    DemoGrid()
    {
        testing::makeDemo(grid);
        // The view is already attached while the demo is filled in, so those calls are dropped to
        // let each test start from an empty record.
        view.calls.clear();
    }
    // Declared before the view, so that the grid is built first and destroyed last.
    TStringGrid grid{testing::kDemoDimensions};
    RecordingView view{grid};
};

TEST_F(DemoGrid, StartsAtTheFirstDataRowWithTheDemoContents)
{
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Selection(), (RowSpan{1, 1}));
    EXPECT_EQ(grid.Cells(0, 19), "19");
    EXPECT_EQ(grid.Cells(4, 19), "SSSS4");
    EXPECT_EQ(objectToRecord(grid.Objects(0, 19)), 190);
    EXPECT_TRUE(testing::rowsIntact(grid));
}

TEST_F(DemoGrid, CellWritesOutsideABracketMarkOnlyTheirCell)
{
    grid.setCells(2, 3, "x");
    grid.setObjects(0, 4, nullptr);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cell 2,3", "cell 0,4"}));
}

TEST_F(DemoGrid, RowCopyTellsOfItsCellsOnceAtTheEndOfItsBracket)
{
    grid.Rows(3).Assign(grid.Rows(4));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cells"}));
    EXPECT_EQ(grid.Cells(0, 3), "4");
    EXPECT_EQ(objectToRecord(grid.Objects(0, 3)), 40);
}

TEST_F(DemoGrid, RowCopiesInsideAnOpenBracketTellOnceWhenItCloses)
{
    TStringGridStrings& row = grid.Rows(3);
    row.BeginUpdate();
    row.Assign(grid.Rows(4));
    // The bracket was opened through row 3, yet it also holds back changes to rows 5 and 7: it
    // counts for the whole grid, not for one row.
    grid.Rows(5).Assign(grid.Rows(6));
    // Column 1 holds no object in the demo, so this write leaves row 7 as it was and rowsIntact
    // still passes.
    grid.setObjects(1, 7, nullptr);
    EXPECT_TRUE(view.calls.empty()) << "told while a bracket was open";
    row.EndUpdate();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cells"}));
    EXPECT_EQ(grid.Cells(0, 3), "4");
    EXPECT_EQ(grid.Cells(0, 5), "6");
    EXPECT_TRUE(testing::rowsIntact(grid));
}

TEST_F(DemoGrid, RowCopiedOntoItselfStaysAsItIs)
{
    grid.Rows(3).Assign(grid.Rows(3));
    // The cast passes the row as plain TStrings, so that a copy chosen by the argument's static
    // type is tried with the general type as well.
    grid.Rows(3).Assign(static_cast<const TStrings&>(grid.Rows(3)));
    EXPECT_EQ(testing::rowOrder(grid), testing::startOrder());
    EXPECT_TRUE(testing::rowsIntact(grid));
}

TEST_F(DemoGrid, RowCopyFromAShorterSourceKeepsTheRemainingCells)
{
    TStringList two;
    two.AddObject("p", recordToObject(5));
    two.Add("q");
    grid.Rows(2).Assign(two);
    EXPECT_EQ(grid.Cells(0, 2), "p");
    EXPECT_EQ(grid.Cells(1, 2), "q");
    EXPECT_EQ(grid.Cells(2, 2), "BBBB2");
}

// Callers may keep the reference, as the bracket test above does between BeginUpdate and
// EndUpdate.
TEST_F(DemoGrid, RowViewIsTheSameObjectEveryTime)
{
    TStringGridStrings& view7 = grid.Rows(7);
    EXPECT_EQ(&view7, &grid.Rows(7));
    EXPECT_EQ(grid.Rows(7).Count(), 5);
}

TEST_F(DemoGrid, RowOutsideTheDataRowsIsRefusedAndChangesNothing)
{
    grid.setRow(4);
    view.calls.clear();
    // Row 0 is the header and 20 is one past the last row, so both ends are tried just outside the
    // range and far from it.
    for (const std::int32_t row : {-1, 0, 20, INT_MAX}) {
        try {
            grid.setRow(row);
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test.
            ADD_FAILURE() << row << " was accepted";
        } catch (const EGridError& error) {
            EXPECT_STREQ(error.what(), "Grid index out of range");
        }
    }
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_THROW((void)grid.Rows(20), EGridError);
    EXPECT_THROW((void)grid.Cells(5, 1), EGridError);
}

TEST_F(DemoGrid, WritingTheCurrentRowKeepsABlockSelection)
{
    grid.mouseSelect(3, false);
    grid.mouseDragTo(6);
    view.calls.clear();
    grid.setRow(3);
    EXPECT_EQ(grid.Selection(), (RowSpan{3, 6}));
    EXPECT_TRUE(view.calls.empty());

    grid.setRow(8);
    EXPECT_EQ(grid.Selection(), (RowSpan{8, 8})) << "a new current row gives up the block";
}

// The selection spans the anchor and the current row, lower row first whichever of the two it is.
// A drag from 3 to 6 leaves row 3 current, while Shift with an arrow key makes row 6 current; both
// give 3 to 6.
TEST_F(DemoGrid, DragAndShiftClickMoveTheAnchorShiftArrowsMoveTheCurrentRow)
{
    grid.mouseSelect(3, false);
    grid.mouseDragTo(6);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Selection(), (RowSpan{3, 6}));

    grid.mouseSelect(2, true);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Selection(), (RowSpan{2, 3}));

    grid.mouseSelect(3, false);
    grid.keyMoveTo(6, true);
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Selection(), (RowSpan{3, 6}));

    // The anchor is brought up to row 1 while row 6 stays current, hence 1 to 6.
    grid.mouseDragTo(-5);
    EXPECT_EQ(grid.Selection(), (RowSpan{1, 6})) << "the header row is never selected";
    grid.mouseSelect(0, false);
    EXPECT_EQ(grid.Row(), 6) << "a click on the header changes nothing";
    EXPECT_EQ(grid.Selection(), (RowSpan{1, 6}));
}

struct PageCase {
    const char* name;
    std::int32_t clientHeight;
    std::int32_t topRow;
    std::int32_t pageSize;
};

class PageSize : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageSize, CountsTheRowsThatFitCompletely)
{
    TStringGrid grid(testing::kDemoDimensions);
    // The height goes in first, since the highest top row depends on the page: with nine of
    // nineteen rows in view it is 11.
    grid.setClientHeight(GetParam().clientHeight);
    grid.setTopRow(GetParam().topRow);
    ASSERT_EQ(grid.TopRow(), GetParam().topRow);
    EXPECT_EQ(grid.VisibleRowCount(), GetParam().pageSize);
}

// With 25 pixels a row, the header taking one of them and the last pixel line allowed to fall
// outside, 249 holds ten rows and so nine data rows, while 248 holds only eight. The result is at
// least 1 and at most the rows from the top row to the last: 19 - 11 + 1 = 9 in the last case.
INSTANTIATE_TEST_SUITE_P(Geometry, PageSize,
    ::testing::Values(PageCase{"design_size", 269, 1, 9}, PageCase{"last_line_may_fall_outside", 249, 1, 9},
        PageCase{"one_pixel_short", 248, 1, 8}, PageCase{"smaller_screen", 215, 1, 7},
        PageCase{"not_even_one_row", 30, 1, 1}, PageCase{"no_client_area", 0, 1, 1},
        PageCase{"limited_by_the_last_row", 600, 1, 19}, PageCase{"scrolled_to_the_end", 269, 11, 9}),
    shuntline::testing::ByName());

// Any number of views: each hears of every change, and one that goes takes only itself away.
TEST_F(DemoGrid, EveryViewIsToldAndEachDetachesOnlyItself)
{
    auto second = std::make_unique<RecordingView>(grid);
    grid.attachView(*second);
    grid.setCells(0, 4, "x");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cell 0,4"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"cell 0,4"})) << "attached twice, told once";

    // The destroyed view must be off the grid's list by now, or the next change would call into
    // freed memory.
    second.reset();
    grid.setRow(3);
    EXPECT_EQ(view.calls.back(), "selection 3-3") << "the first view is still attached";
}

// Detaches itself from its grid the first time it is told anything.
class DetachingView final : public GridView { // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    explicit DetachingView(TStringGrid& grid) : grid_(grid) { grid_.attachView(*this); }
    void cellChanged(std::int32_t, std::int32_t) override { told(); }
    void cellsChanged() override { told(); }
    void selectionChanged(const SelectionChange&) override { told(); }
    void scrolled() override { told(); }
    void visibilityChanged() override { told(); }
    void showChangesNow() override { told(); }
    void gridDestroyed() noexcept override { told(); }
    int calls = 0;

private:
    // Nothing else detaches this view, so a test has to cause at least one call before the view
    // goes out of scope. A count above 1 would mean that the grid still told it after it had left.
    void told()
    {
        ++calls;
        grid_.detachView(*this);
    }
    TStringGrid& grid_;
};

// A view may detach itself while it is being told: the views after it are told all the same,
// and it is told nothing more.
TEST_F(DemoGrid, AViewThatDetachesWhileBeingToldLeavesTheOthersTold)
{
    // The leaving view stands between the fixture's view and this test's last one, so a loop that
    // skips an entry on removal would show up in the calls of the last.
    DetachingView leaving(grid);
    RecordingView after(grid);
    grid.setCells(0, 4, "x");
    grid.setCells(0, 5, "y");
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cell 0,4", "cell 0,5"}));
    EXPECT_EQ(after.calls, (std::vector<std::string>{"cell 0,4", "cell 0,5"}));
}

// A grid that goes before its views tells each of them, as its last word, and is theirs no more:
// a view that then goes does not call it (the sanitizer run would stop there).
TEST(GridViews, AreToldWhenTheGridGoesAndDetachedThen)
{
    // Held by pointer so that the grid can go while both views still live; one is then destroyed
    // by hand and the other at the end of the test.
    auto grid = std::make_unique<TStringGrid>(testing::kDemoDimensions);
    RecordingView first(*grid);
    auto second = std::make_unique<RecordingView>(*grid);
    grid.reset();
    EXPECT_TRUE(first.gridGone);
    EXPECT_TRUE(second->gridGone);
    EXPECT_EQ(first.calls, std::vector<std::string>{}) << "nothing but that it went";
    second.reset();
}

TEST_F(DemoGrid, ScrollingPaintsPendingChangesFirstUnlessHidden)
{
    // Row 10 is one past the page of rows 1 to 9, so the top row goes to 2. The paint comes first
    // because the pending changes belong to the old scroll position.
    grid.setRow(10);
    EXPECT_EQ(grid.TopRow(), 2);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"paint", "scroll", "selection 10-10"}))
        << "after a scroll the view repaints all of it: the rows need no marks of their own";

    grid.setVisible(false);
    view.calls.clear();
    grid.setRow(1);
    EXPECT_EQ(grid.TopRow(), 1) << "a hidden grid scrolls all the same";
    EXPECT_EQ(view.countOf("paint"), 0U);
    EXPECT_EQ(view.countOf("scroll"), 1U);
}

TEST_F(DemoGrid, TopRowStaysWithinItsBounds)
{
    // The limit is the top row that puts row 19 last in a page of nine: 19 - 9 + 1 = 11.
    grid.setTopRow(50);
    EXPECT_EQ(grid.TopRow(), 11);
    grid.setTopRow(-3);
    EXPECT_EQ(grid.TopRow(), 1);
    grid.setTopRow(11);
    // The page now has room for all 19 rows, so the highest top row falls to 1 and pulls the
    // current one back from 11.
    grid.setClientHeight(1000);
    EXPECT_EQ(grid.TopRow(), 1) << "a taller view shows every row";
}

} // namespace
} // namespace shuntline::grid
