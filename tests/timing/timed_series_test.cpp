/*
 * Runs the timed series of row moves against a counter with scripted readings, so the reported
 * times are exact and repeatable. The fixture supplies a demo grid, a temporary list and a vector
 * that collects the output lines; the counter watches that same vector to show when each reading
 * was taken. The tests check the lines, the order of readings and output, and the state in which
 * the grid is left.
 */
#include "timing/timed_series.h"

#include "grid/row_mover.h"
#include "tests/support/grid_support.h"
#include "timing/math_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shuntline::timing {
namespace {

using grid::TStringGrid;
using grid::TStringList;

// Hands out the readings it is given and remembers what the run had done when it was read.
class ScriptedCounter final : public Counter {
public:
    // Keeps a reference to the lines, not a copy, so the vector must outlive the counter and be
    // the one the run writes to.
    ScriptedCounter(std::int64_t frequency, std::vector<std::int64_t> readings, const std::vector<std::string>& lines)
        : frequency_(frequency)
        , readings_(std::move(readings))
        , lines_(lines)
    {}
    std::int64_t count() override
    {
        linesAtReading.push_back(lines_.size());
        // The entry just added makes the size one more than this reading's index. A reading beyond
        // the script throws from at() instead of returning a made-up time.
        return readings_.at(linesAtReading.size() - 1);
    }
    std::int64_t frequency() override
    {
        ++frequencyReads;
        return frequency_;
    }

    std::vector<std::size_t> linesAtReading;
    int frequencyReads = 0;

private:
    std::int64_t frequency_;
    std::vector<std::int64_t> readings_;
    const std::vector<std::string>& lines_;
};

// The parameter is the starting row. Tests declared with TEST_F share the fixture but must not
// call GetParam(), as they have no parameter.
class TimedSeries : public ::testing::TestWithParam<std::int32_t> {
protected:
    TimedSeries() { grid::testing::makeDemo(grid); }

    void run(ScriptedCounter& counter, const FormatSettings& settings = {})
    {
        runTimedSeries(
            grid, tempList, counter, [this](std::string_view line) { lines.emplace_back(line); }, settings);
    }

    TStringGrid grid{grid::testing::kDemoDimensions};
    TStringList tempList;
    std::vector<std::string> lines;
};

TEST_P(TimedSeries, AddsEightLinesAndLeavesTheGridAsUpToTopWould)
{
    const std::int32_t startRow = GetParam();
    grid.setRow(startRow);
    TStringGrid upToTop(grid::testing::kDemoDimensions);
    grid::testing::makeDemo(upToTop);
    upToTop.setRow(startRow);
    // The reference grid makes a single move to the top from the same starting row; the hundreds
    // of timed moves must come to the same order.
    grid::MoveGridRow(upToTop, 0);

    // At 1,000,000 ticks a second the four pairs last 12.345, 0.999, 0.004 and 1,039,960 ms, which
    // covers rounding up, rounding to zero and a long run.
    ScriptedCounter counter(1'000'000, {0, 12'345, 20'000, 20'999, 30'000, 30'004, 40'000, 1'040'000'000}, lines);
    run(counter);

    EXPECT_EQ(lines,
        (std::vector<std::string>{
            "Preallocated temp Stringlist",
            "100 moves top,bottom,top, etc. = 12.35 ms",
            "NO Preallocated Temp Stringlist",
            "100 moves top,bottom,top, etc.= 1.00 ms",
            "Preallocated temp Stringlist",
            "100 moves +1 row, -1 row, etc. = 0.00 ms",
            "NO Preallocated Temp Stringlist",
            "100 moves +1 row, -1 row, etc.= 1039960.00 ms",
        }));
    EXPECT_EQ(counter.frequencyReads, 1);
    // Each pair of readings encloses nothing but its series' moves.
    EXPECT_EQ(counter.linesAtReading, (std::vector<std::size_t>{0, 0, 2, 2, 4, 4, 6, 6}));
    EXPECT_EQ(grid::testing::rowOrder(grid), grid::testing::rowOrder(upToTop));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid::testing::rowsIntact(grid));
    // One entry for each of the grid's five columns.
    ASSERT_EQ(tempList.Count(), 5) << "the preallocated list served the moves";
}

INSTANTIATE_TEST_SUITE_P(StartingRows, TimedSeries, ::testing::Values(1, 10, 19));

TEST_F(TimedSeries, UsesTheDecimalSeparatorItIsGiven)
{
    // One tick is one millisecond here. Readings may fall back between pairs, since only the
    // difference within a pair counts.
    ScriptedCounter counter(1000, {0, 1'234'567, 0, 500, 0, 0, 0, 1}, lines);
    run(counter, FormatSettings{","});
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[1], "100 moves top,bottom,top, etc. = 1234567,00 ms");
    EXPECT_EQ(lines[3], "100 moves top,bottom,top, etc.= 500,00 ms");
    EXPECT_EQ(lines[5], "100 moves +1 row, -1 row, etc. = 0,00 ms");
    EXPECT_EQ(lines[7], "100 moves +1 row, -1 row, etc.= 1,00 ms");
}

TEST_F(TimedSeries, ZeroFrequencyStopsAfterTheFirstLabel)
{
    // Only two readings are scripted, so going on to a second series would throw a different
    // exception.
    ScriptedCounter elapsed(0, {0, 10}, lines);
    EXPECT_THROW(run(elapsed), EZeroDivide);
    EXPECT_EQ(lines, (std::vector<std::string>{"Preallocated temp Stringlist"}));

    // The second run starts from the grid the first one left, and its label must be the only line
    // again.
    lines.clear();
    ScriptedCounter nothingElapsed(0, {10, 10}, lines);
    EXPECT_THROW(run(nothingElapsed), EInvalidOp);
    EXPECT_EQ(lines, (std::vector<std::string>{"Preallocated temp Stringlist"}));
    EXPECT_TRUE(grid::testing::rowsIntact(grid));
    EXPECT_EQ(grid.Row(), 1);
}

} // namespace
} // namespace shuntline::timing
