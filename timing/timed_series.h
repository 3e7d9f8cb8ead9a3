#pragma once

// The timing benchmark: four series of 100 iterations of row moves, long and short, each with
// the preallocated list and with a list made per move. Runs on any grid, so the window, the
// tests and the benchmarks share it.

#include "grid/string_grid.h"
#include "grid/string_list.h"
#include "timing/counter.h"
#include "timing/format.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace shuntline::timing {

inline constexpr std::int32_t kIterations = 100;

using LineSink = std::function<void(std::string_view line)>;

// Moves the current row to the top (untimed), reads the frequency once, then for each series
// reads the counter just around its iterations and adds a label line and a result line: eight
// lines in all. An error in the arithmetic ends the run; lines already added stay.
void runTimedSeries(grid::TStringGrid& grid, grid::TStringList& tempList, Counter& counter, const LineSink& addLine,
    const FormatSettings& settings);

} // namespace shuntline::timing
