/*
 * Times four fixed series of row moves and reports each through the line sink. runTimedSeries goes
 * through kSeries in order, runIterations makes the moves of one series, and move chooses between
 * the shared list and none. The same grid passes through all the series without being reset in
 * between.
 */
#include "timing/timed_series.h"

#include "grid/row_mover.h"
#include "timing/duration.h"

namespace shuntline::timing {

namespace {

enum class Moves { TopBottom, OneRow };

struct Series {
    Moves moves;
    bool preallocated;
    std::string_view label;
    // A format for Format: "%d" must come before "%f", in the order of the arguments that
    // runTimedSeries passes.
    std::string_view result;
};

// The blank before "=" differs between the preallocated and the allocating lines, as it always has.
constexpr Series kSeries[] = {
    {Moves::TopBottom, true, "Preallocated temp Stringlist", "%d moves top,bottom,top, etc. = %f ms"},
    {Moves::TopBottom, false, "NO Preallocated Temp Stringlist", "%d moves top,bottom,top, etc.= %f ms"},
    {Moves::OneRow, true, "Preallocated temp Stringlist", "%d moves +1 row, -1 row, etc. = %f ms"},
    {Moves::OneRow, false, "NO Preallocated Temp Stringlist", "%d moves +1 row, -1 row, etc.= %f ms"},
};

// A null tempList selects the overload that is given no list.
void move(grid::TStringGrid& grid, std::int32_t toRow, grid::TStringList* tempList)
{
    if (tempList)
        grid::MoveGridRow(grid, toRow, *tempList);
    else
        grid::MoveGridRow(grid, toRow);
}

// Each pass makes two moves, so a series makes 200.
void runIterations(grid::TStringGrid& grid, Moves moves, grid::TStringList* tempList)
{
    for (std::int32_t i = 0; i < kIterations; ++i) {
        // Every target is read from the grid just before its own move.
        if (moves == Moves::TopBottom) {
            move(grid, grid.RowCount() - 1, tempList);
            move(grid, 0, tempList);
        } else {
            move(grid, grid.Row() + 1, tempList);
            move(grid, grid.Row() - 1, tempList);
        }
    }
}

} // namespace

void runTimedSeries(grid::TStringGrid& grid, grid::TStringList& tempList, Counter& counter, const LineSink& addLine,
    const FormatSettings& settings)
{
    grid::MoveGridRow(grid, 0);
    const std::int64_t frequency = counter.frequency();
    for (const Series& series : kSeries) {
        const std::int64_t start = counter.count();
        runIterations(grid, series.moves, series.preallocated ? &tempList : nullptr);
        // Read before any line is added, so the cost of the sink and of the formatting stays out
        // of the figure.
        const std::int64_t stop = counter.count();
        addLine(series.label);
        // Throws on a zero frequency; by then the label is out, so it stays without a result line
        // and the later series do not run.
        const long double duration = durationMs(start, stop, frequency);
        addLine(Format(series.result, {kIterations, duration}, settings));
    }
}

} // namespace shuntline::timing
