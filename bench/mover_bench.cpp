// Nanoseconds per move of both forms of the mover on the demo grid: the long series (row 1 to
// 19 and back) and the short one (row 1 to 2 and back), as the timing buttons run them.

#include "grid/demo_contents.h"
#include "grid/row_mover.h"

#include <benchmark/benchmark.h>

namespace {

using shuntline::grid::GridDimensions;
using shuntline::grid::MoveGridRow;
using shuntline::grid::TStringGrid;
using shuntline::grid::TStringList;

constexpr GridDimensions kDemo{5, 20, 0, 1};
constexpr std::int32_t kDesignClientHeight = 269;

template <bool Preallocated>
void moveBackAndForth(benchmark::State& state, std::int32_t far)
{
    TStringGrid grid(kDemo);
    shuntline::grid::fillDemoGrid(grid);
    grid.setClientHeight(kDesignClientHeight);
    TStringList tempList;
    for (auto _ : state) {
        if constexpr (Preallocated) {
            MoveGridRow(grid, far, tempList);
            MoveGridRow(grid, 1, tempList);
        } else {
            MoveGridRow(grid, far);
            MoveGridRow(grid, 1);
        }
        benchmark::DoNotOptimize(grid.Row());
    }
    if (grid.Row() != 1 || grid.Cells(0, 1) != "1" || grid.Cells(0, far) != std::to_string(far))
        state.SkipWithError("the moves left the grid in the wrong order");
    // Two moves per iteration: report per move.
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["ns_per_move"] = benchmark::Counter(
        static_cast<double>(2 * state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LongPreallocated(benchmark::State& state)
{
    moveBackAndForth<true>(state, 19);
}
void LongOwnList(benchmark::State& state)
{
    moveBackAndForth<false>(state, 19);
}
void ShortPreallocated(benchmark::State& state)
{
    moveBackAndForth<true>(state, 2);
}
void ShortOwnList(benchmark::State& state)
{
    moveBackAndForth<false>(state, 2);
}

} // namespace

BENCHMARK(LongPreallocated);
BENCHMARK(LongOwnList);
BENCHMARK(ShortPreallocated);
BENCHMARK(ShortOwnList);
