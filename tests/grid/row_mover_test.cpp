/*
 * Drives MoveGridRow on the demo grid, rows 1 to 19 under a header row, and checks the grid, the
 * view's calls and the helper list afterwards. A move starts at the current row, so setRow comes
 * first wherever the start matters. The target is brought into 1 to 19, and the row then travels
 * by exchanges with its neighbour, each one a fill of the list and two row copies; the expected
 * counts follow from that. A RecordingView is attached after the setup, so it holds only the calls
 * of the move itself.
 */
#include "grid/row_mover.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace shuntline::grid {
namespace {

using testing::RecordingView;

struct MoveCase {
    const char* name;
    std::int32_t from;
    std::int32_t toRow;
    std::vector<int> order; // column-0 numbers of rows 1..19 afterwards
    std::int32_t row;       // current row afterwards
};

using testing::startOrder;

std::vector<int> moved(std::int32_t from, std::int32_t to)
{
    return testing::movedOrder(from, to);
}

// A prefix of n numbers is followed by n + 1 up to 19, so {1, 5, 2, 3, 4} goes on with 6. The
// prefix has to be an arrangement of 1 to n, or a row would be missing or listed twice.
std::vector<int> prefixThenRest(std::vector<int> prefix)
{
    for (int k = static_cast<int>(prefix.size()) + 1; k <= 19; ++k)
        prefix.push_back(k);
    return prefix;
}

class MoveGridRowCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveGridRowCases, MovesTheRowWithItsRecordNumber)
{
    const MoveCase& c = GetParam();
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    grid.setRow(c.from);
    RecordingView view(grid);
    TStringList tempList;

    MoveGridRow(grid, c.toRow, tempList);

    EXPECT_EQ(testing::rowOrder(grid), c.order);
    EXPECT_EQ(grid.Row(), c.row);
    EXPECT_EQ(grid.Selection(), (RowSpan{c.row, c.row}));
    EXPECT_TRUE(testing::rowsIntact(grid));
    // The count uses the row reached, not the one asked for: 7 to -3 stops at row 1, which is 6
    // exchanges and 12 cells calls.
    const auto exchanges = static_cast<std::size_t>(std::abs(c.row - c.from));
    EXPECT_EQ(view.countOf("cells"), 2 * exchanges) << "each copy into a row tells of its cells once";
    EXPECT_EQ(view.countOf("cell"), 0U) << "a move never tells cell by cell";
    EXPECT_EQ(view.calls.back(), "selection " + std::to_string(c.row) + "-" + std::to_string(c.row));
}

// The first three orders are written out by hand, so they do not rest on movedOrder as the others
// do.
INSTANTIATE_TEST_SUITE_P(Examples, MoveGridRowCases,
    ::testing::Values(MoveCase{"up_one_row", 5, 4, prefixThenRest({1, 2, 3, 5, 4}), 4},
        MoveCase{"up_three_rows", 5, 2, prefixThenRest({1, 5, 2, 3, 4}), 2},
        MoveCase{"down_three_rows", 2, 5, prefixThenRest({1, 3, 4, 5, 2}), 5},
        MoveCase{"to_the_header_is_raised_to_row_1", 7, 0, moved(7, 1), 1},
        MoveCase{"negative_is_raised_to_row_1", 7, -3, moved(7, 1), 1},
        MoveCase{"most_negative_is_raised_to_row_1", 7, INT_MIN, moved(7, 1), 1},
        MoveCase{"beyond_the_last_row_is_lowered", 7, 100, moved(7, 19), 19},
        MoveCase{"largest_target_is_lowered", 7, INT_MAX, moved(7, 19), 19},
        MoveCase{"first_to_last", 1, 19, moved(1, 19), 19}, MoveCase{"last_to_first", 19, 1, moved(19, 1), 1}),
    shuntline::testing::ByName());

struct NoOpCase {
    const char* name;
    std::int32_t from;
    std::int32_t toRow;
};

class MoveGridRowNoOp : public ::testing::TestWithParam<NoOpCase> {};

// A block selection shows that nothing was written, not even the current row.
TEST_P(MoveGridRowNoOp, LeavesEverythingAloneAndKeepsABlockSelection)
{
    const NoOpCase& c = GetParam();
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    grid.setRow(c.from);
    // The drag must end on another row to make a block: rows 1 to 4 from the first row, 16 to 19
    // from the last.
    grid.mouseDragTo(c.from == 1 ? 4 : 16);
    const RowSpan block = grid.Selection();
    RecordingView view(grid);
    TStringList tempList;
    // Any fill of the list would replace this entry, so its survival shows that the list was not
    // used.
    tempList.Add("untouched");

    MoveGridRow(grid, c.toRow, tempList);
    MoveGridRow(grid, c.toRow);

    EXPECT_EQ(testing::rowOrder(grid), startOrder());
    EXPECT_EQ(grid.Row(), c.from);
    EXPECT_EQ(grid.Selection(), block);
    EXPECT_TRUE(view.calls.empty());
    ASSERT_EQ(tempList.Count(), 1);
    EXPECT_EQ(tempList.Strings(0), "untouched");
}

// Each target, once brought into 1 to 19, is the starting row itself, such as 25 lowered to 19, so
// no exchange is left to do.
INSTANTIATE_TEST_SUITE_P(Examples, MoveGridRowNoOp,
    ::testing::Values(NoOpCase{"first_to_itself", 1, 1}, NoOpCase{"first_to_header", 1, 0},
        NoOpCase{"first_to_negative", 1, -5}, NoOpCase{"first_to_most_negative", 1, INT_MIN},
        NoOpCase{"last_to_itself", 19, 19}, NoOpCase{"last_beyond", 19, 25}, NoOpCase{"last_to_largest", 19, INT_MAX}),
    shuntline::testing::ByName());

// Each exchange puts the moving row into the list, so after 5 to 2 the list still has that row:
// one entry per column, and only the first with an object, 5 x 10.
TEST(MoveGridRow, TempListHoldsTheMovedRowAfterwards)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    grid.setRow(5);
    TStringList tempList;

    MoveGridRow(grid, 2, tempList);

    ASSERT_EQ(tempList.Count(), 5);
    EXPECT_EQ(tempList.Strings(0), "5");
    EXPECT_EQ(objectToRecord(tempList.Objects(0)), 50);
    for (std::int32_t c = 1; c < 5; ++c) {
        EXPECT_EQ(tempList.Strings(c), "EEEE" + std::to_string(c));
        EXPECT_EQ(tempList.Objects(c), nullptr);
    }
}

// Whatever is watching or shared, a move gives one result: a listener on the list hears each
// fill, one bracket at a time, and a long text in a row or in the list travels as any other.
TEST(MoveGridRow, ListenersAndSharedTextsSeeEveryExchange)
{
    struct Setup {
        const char* name;
        bool listener;
        bool longTextInRow;
        bool longTextInList;
    };
    for (const Setup setup : {Setup{"plain", false, false, false}, Setup{"listened", true, false, false},
             Setup{"shared in a row", false, true, false}, Setup{"shared in the list", false, false, true}}) {
        SCOPED_TRACE(setup.name);
        TStringGrid grid(testing::kDemoDimensions);
        testing::makeDemo(grid);
        const std::string longText(30, 'x');
        if (setup.longTextInRow)
            grid.setCells(3, 6, longText);
        TStringList tempList;
        if (setup.longTextInList)
            tempList.Add(longText);
        int fills = 0;
        if (setup.listener)
            tempList.OnChange = [&] { ++fills; };
        // From row 4 to row 9 takes five exchanges, and rows 5 to 9 each go up by one.
        grid.setRow(4);

        MoveGridRow(grid, 9, tempList);

        EXPECT_EQ(testing::rowOrder(grid), testing::movedOrder(4, 9));
        EXPECT_EQ(grid.Cells(3, 5), setup.longTextInRow ? longText : "FFFF3") << "row 6 moved up by one";
        EXPECT_EQ(fills, setup.listener ? 5 : 0) << "one fill per exchange";
        ASSERT_EQ(tempList.Count(), 5);
        EXPECT_EQ(tempList.Strings(0), "4");
    }
}

// Every start and target, in range or not, gives one grid for both forms.
TEST(MoveGridRow, BothFormsGiveTheSameGrid)
{
    for (std::int32_t from = 1; from <= 19; ++from) {
        // Three targets lie beyond each end, -2 to 0 and 20 to 22, which makes 19 x 25 = 475
        // pairs, each on two fresh grids.
        for (std::int32_t to = -2; to <= 22; ++to) {
            TStringGrid withList(testing::kDemoDimensions);
            TStringGrid withOwnList(testing::kDemoDimensions);
            for (TStringGrid* grid : {&withList, &withOwnList}) {
                testing::makeDemo(*grid);
                grid->setRow(from);
            }
            TStringList tempList;
            MoveGridRow(withList, to, tempList);
            MoveGridRow(withOwnList, to);

            SCOPED_TRACE(::testing::Message() << from << " -> " << to);
            ASSERT_EQ(testing::rowOrder(withList), testing::rowOrder(withOwnList));
            ASSERT_EQ(withList.Row(), withOwnList.Row());
            ASSERT_EQ(withList.TopRow(), withOwnList.TopRow());
            ASSERT_TRUE(testing::rowsIntact(withOwnList));
        }
    }
}

struct ScrollStep {
    std::int32_t toRow;
    std::int32_t row;
    std::int32_t topRow;
};

// With a 9-row page rows 1 to 9 are in view at start.
TEST(MoveGridRow, ScrollsJustEnoughToKeepTheRowInView)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    // The top rows below hold only for a page of nine, so another page size stops the test here.
    ASSERT_EQ(grid.VisibleRowCount(), 9);
    TStringList tempList;
    const ScrollStep steps[] = {
        {5, 5, 1}, // within the page: no scroll
        {1, 1, 1},
        {10, 10, 2}, // one row past the page: one row of scrolling, row 10 last in view
        {1, 1, 1},   // back above the view: row 1 at the top again
        {19, 19, 11},
        {10, 10, 10},
        {19, 19, 11},
        {18, 18, 11},
        {1, 1, 1},
    };
    // The steps share one grid, so their order counts: row 10 gives top row 10 - 9 + 1 = 2 when
    // reached from row 1, but top row 10 when reached from row 19, where rows 11 to 19 are in view
    // and row 10 lies just above them.
    for (const ScrollStep& step : steps) {
        MoveGridRow(grid, step.toRow, tempList);
        SCOPED_TRACE(::testing::Message() << "to " << step.toRow);
        EXPECT_EQ(grid.Row(), step.row);
        EXPECT_EQ(grid.TopRow(), step.topRow);
    }
    EXPECT_TRUE(testing::rowsIntact(grid));
}

TEST(MoveGridRow, HiddenGridMovesAndScrollsWithoutPainting)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    // Hidden before the view is attached, so the change of visibility is not among its calls.
    grid.setVisible(false);
    RecordingView view(grid);

    MoveGridRow(grid, 19);

    EXPECT_EQ(grid.Row(), 19);
    EXPECT_EQ(grid.TopRow(), 11);
    EXPECT_EQ(testing::rowOrder(grid), moved(1, 19));
    EXPECT_EQ(view.countOf("paint"), 0U);
}

TEST(MoveGridRow, VisibleGridPaintsItsPendingCopiesOnceBeforeItScrolls)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    RecordingView view(grid);

    MoveGridRow(grid, 19);

    // This has to be an assertion, because the lines below dereference the position of that call.
    ASSERT_EQ(view.countOf("paint"), 1U);
    const auto paint = std::find(view.calls.begin(), view.calls.end(), "paint");
    // Row 1 to row 19 is 18 exchanges with two row copies each, which gives 36.
    EXPECT_EQ(std::count(view.calls.begin(), paint, "cells"), 36) << "every row copy comes before the paint";
    EXPECT_EQ(*(paint + 1), "scroll");
}

} // namespace
} // namespace shuntline::grid

namespace shuntline::grid {
namespace {

// Texts too long to keep inline are shared between copies; every copy path must count them.
TEST(MoveGridRow, LongTextsTravelAndAreReleased)
{
    const std::string longText(40, 'L');
    const std::string otherText(33, 'O');
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    grid.setCells(2, 3, longText);
    grid.setCells(4, 12, otherText);
    TStringList tempList;

    // Moving row 3 to row 15 takes longText along and shifts rows 4 to 15 up, which brings
    // otherText from row 12 to row 11.
    grid.setRow(3);
    MoveGridRow(grid, 15, tempList);
    EXPECT_EQ(grid.Cells(2, 15), longText);
    EXPECT_EQ(grid.Cells(4, 11), otherText);
    EXPECT_EQ(tempList.Strings(2), longText);

    // The move back starts at row 15 and pushes rows 1 to 14 down, so otherText returns to row 12.
    // This form is not given tempList, which therefore holds longText until it is refilled below.
    MoveGridRow(grid, 1);
    EXPECT_EQ(grid.Cells(2, 1), longText);
    EXPECT_EQ(grid.Cells(4, 12), otherText);

    // Short rows over long ones, and the list refilled with short texts.
    grid.Rows(1).Assign(grid.Rows(2));
    grid.Rows(12).Assign(grid.Rows(13));
    tempList.Assign(grid.Rows(5));
    // Both long texts have been overwritten in the grid by now, so a text of 16 or more characters
    // found here is one that a copy failed to replace.
    for (std::int32_t r = 1; r < grid.RowCount(); ++r)
        for (std::int32_t c = 0; c < grid.ColCount(); ++c)
            EXPECT_LT(grid.Cells(c, r).size(), 16U) << c << "," << r;
}

} // namespace
} // namespace shuntline::grid
