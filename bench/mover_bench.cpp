// Nanoseconds per move of both forms of the mover on the demo grid: the long series (row 1 to
// 19 and back) and the short one (row 1 to 2 and back), as the timing buttons run them.

#include "bench/bench_support.h"
#include "grid/demo_contents.h"
#include "grid/row_mover.h"

namespace shuntline::bench {

namespace {

using grid::MoveGridRow;
using grid::TStringGrid;
using grid::TStringList;

void moveBackAndForth(benchmark::State& state, std::int32_t far, bool preallocated)
{
    TStringGrid grid(kDemo);
    grid::fillDemoGrid(grid);
    grid.setClientHeight(kDesignClientHeight);
    TStringList tempList;
    MoveGridRow(grid, far, tempList); // the list's storage, taken once as in the program
    MoveGridRow(grid, 1, tempList);
    const std::uint64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        if (preallocated) {
            MoveGridRow(grid, far, tempList);
            MoveGridRow(grid, 1, tempList);
        } else {
            MoveGridRow(grid, far);
            MoveGridRow(grid, 1);
        }
        benchmark::DoNotOptimize(grid.Row());
    }
    const auto moves = static_cast<double>(2 * state.iterations());
    state.counters["allocations_per_move"] = static_cast<double>(allocationCount() - allocationsBefore) / moves;
    if (grid.Row() != 1 || grid.Cells(0, 1) != "1" || grid.Cells(0, far) != std::to_string(far)
        || grid.Cells(4, far) != std::string(4, static_cast<char>('@' + far)) + "4")
        state.SkipWithError("the moves left the grid in the wrong order");
}

} // namespace

void registerMoverBenchmarks()
{
    for (const bool preallocated : {true, false}) {
        const std::string form = preallocated ? "preallocated" : "own list";
        asMoveBenchmark(benchmark::RegisterBenchmark(("MoveGridRow long " + form).c_str(),
            [=](benchmark::State& state) { moveBackAndForth(state, kLastRow, preallocated); }));
        asMoveBenchmark(benchmark::RegisterBenchmark(("MoveGridRow short " + form).c_str(),
            [=](benchmark::State& state) { moveBackAndForth(state, 2, preallocated); }));
    }
}

} // namespace shuntline::bench
