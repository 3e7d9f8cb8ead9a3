/*
 * Checks what listRecordNumbers writes for a grid: three fixed heading lines, then one line per
 * row from row 1 down, with the record number kept as the object in column 0. The tests collect
 * the lines through listing() and compare the whole vector with the expected one, so a missing,
 * extra or misplaced line fails. One test moves a row between two listings, to show that the list
 * follows the rows as they stand now.
 */
#include "grid/record_listing.h"
#include "grid/row_mover.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shuntline::grid {
namespace {

const std::vector<std::string> kHead{"Original row numbers x 10 were saved as objects in column 0.",
    "Here is the list of those objects for the current row arrangement",
    "Values displayed should be 10 x current column 0 cell values"};

std::vector<std::string> listing(const TStringGrid& grid)
{
    // The callback gets a string_view, so each line is copied into a string of its own while the
    // view is still valid.
    std::vector<std::string> lines;
    listRecordNumbers(grid, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> withHead(const std::vector<std::string>& values)
{
    std::vector<std::string> lines = kHead;
    lines.insert(lines.end(), values.begin(), values.end());
    return lines;
}

TEST(RecordListing, ListsTheDemoRowsInTheirCurrentOrder)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    std::vector<std::string> start;
    for (int k = 1; k <= 19; ++k)
        start.push_back(std::to_string(10 * k));
    EXPECT_EQ(listing(grid), withHead(start));

    // Row 3 goes to row 19, so 30 leaves index 2 and comes last: 10, 20, 40 up to 190, then 30.
    grid.setRow(3);
    MoveGridRow(grid, grid.RowCount() - 1);
    std::vector<std::string> moved = start;
    moved.erase(moved.begin() + 2);
    moved.emplace_back("30");
    EXPECT_EQ(listing(grid), withHead(moved));
    EXPECT_EQ(listing(grid), listing(grid)) << "a listing changes nothing";
}

// Grids other than the window's: what is read, and from where.
TEST(RecordListing, ReadsColumnZeroFromRowOneWhateverTheSlotHolds)
{
    TStringGrid grid({2, 4, 0, 1});
    grid.setObjects(0, 1, recordToObject(-5));
    grid.setObjects(1, 2, recordToObject(99)); // not column 0: never listed
    grid.setObjects(0, 3, recordToObject(2147483647));
    EXPECT_EQ(listing(grid), withHead({"-5", "0", "2147483647"})) << "an empty slot lists as 0";
}

TEST(RecordListing, NeverListsRowZeroAndAGridOfOneRowListsNothingElse)
{
    TStringGrid unfixed({1, 2, 0, 0});
    unfixed.setObjects(0, 0, recordToObject(7));
    unfixed.setObjects(0, 1, recordToObject(8));
    EXPECT_EQ(listing(unfixed), withHead({"8"})) << "row 0 is not listed, fixed or not";

    const TStringGrid single({1, 1, 0, 0});
    EXPECT_EQ(listing(single), kHead);
}

} // namespace
} // namespace shuntline::grid
