// Nanoseconds per move of both forms of the mover on the demo grid: the long series (row 1 to
// 19 and back) and the short one (row 1 to 2 and back), as the timing buttons run them.

#include "bench/bench_support.h"
#include "grid/demo_contents.h"
#include "grid/row_mover.h"

#include <cstring>
#include <vector>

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

// The mover's kernel, the yardstick it is measured against: the same exchanges of neighbouring
// rows on plain cells of the same size, three copies of a whole row each, and nothing else.
void kernelBackAndForth(benchmark::State& state, std::int32_t far)
{
    constexpr auto cols = static_cast<std::size_t>(kDemo.colCount);
    struct PlainCell {
        std::uint64_t text;
        void* object;
    };
    static_assert(sizeof(PlainCell) == sizeof(grid::Cell));
    std::vector<PlainCell> cells(static_cast<std::size_t>(kDemo.rowCount) * cols);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = {i, nullptr};
    std::vector<PlainCell> temp(cols);
    const auto exchange = [&](std::int32_t from, std::int32_t to) {
        const std::int32_t step = from < to ? 1 : -1;
        for (std::int32_t i = from; i != to; i += step) {
            PlainCell* row = &cells[static_cast<std::size_t>(i) * cols];
            PlainCell* next = &cells[static_cast<std::size_t>(i + step) * cols];
            std::memcpy(temp.data(), row, cols * sizeof(PlainCell));
            std::memcpy(row, next, cols * sizeof(PlainCell));
            std::memcpy(next, temp.data(), cols * sizeof(PlainCell));
        }
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        exchange(1, far);
        exchange(far, 1);
    }
    if (cells[cols].text != cols)
        state.SkipWithError("the exchanges left the rows in the wrong order");
}

// Bytes that a grid filled as the demo grid is, with a long move across all its rows, takes of
// the allocator: its cells, its row views and whatever else it keeps per row.
std::uint64_t grownGridBytes(std::int32_t rowCount)
{
    const std::uint64_t before = allocatedByteCount();
    TStringGrid grid({5, rowCount, 0, 1});
    for (std::int32_t r = 1; r < rowCount; ++r) {
        grid.setCells(0, r, std::to_string(r % 1000));
        for (std::int32_t c = 1; c < grid.ColCount(); ++c)
            grid.setCells(c, r, "AAAA" + std::to_string(c));
        grid.setObjects(0, r, grid::recordToObject(10 * r));
    }
    TStringList tempList;
    MoveGridRow(grid, rowCount - 1, tempList);
    benchmark::DoNotOptimize(grid.Row());
    return allocatedByteCount() - before;
}

// What each row of a big grid costs: the bytes that 50,000 more rows take, per row, so that
// what a grid takes once (the list of the move, the grid's own small parts) is not counted.
void bigGridBytes(benchmark::State& state)
{
    double perRow = 0;
    for (auto _ : state)
        perRow = static_cast<double>(grownGridBytes(100'000) - grownGridBytes(50'000)) / 50'000;
    state.counters["bytes_per_row"] = perRow;
}

// Moves on a grid of 100,000 rows: the long one crosses every row, the short one two.
void bigGridMoves(benchmark::State& state, bool longMove)
{
    constexpr grid::GridDimensions kBig{5, 100'000, 0, 1};
    TStringGrid grid(kBig);
    for (std::int32_t r = 1; r < kBig.rowCount; ++r)
        grid.setCells(0, r, std::to_string(r % 1000));
    grid.setClientHeight(kDesignClientHeight);
    TStringList tempList;
    const std::int32_t far = longMove ? kBig.rowCount - 1 : 2;
    for (auto _ : state) {
        MoveGridRow(grid, far, tempList);
        MoveGridRow(grid, 1, tempList);
        benchmark::DoNotOptimize(grid.Row());
    }
}

} // namespace

void registerMoverBenchmarks()
{
    benchmark::RegisterBenchmark("Grid of 100000 rows", bigGridBytes)->Iterations(1)->Repetitions(3);
    benchmark::RegisterBenchmark("MoveGridRow 100000 rows long", [](benchmark::State& s) {
        bigGridMoves(s, true);
    })->Repetitions(5);
    benchmark::RegisterBenchmark("MoveGridRow 100000 rows short", [](benchmark::State& s) {
        bigGridMoves(s, false);
    })->Repetitions(5);
    asMoveBenchmark(benchmark::RegisterBenchmark(
        "Kernel long", [](benchmark::State& state) { kernelBackAndForth(state, kLastRow); }));
    asMoveBenchmark(
        benchmark::RegisterBenchmark("Kernel short", [](benchmark::State& state) { kernelBackAndForth(state, 2); }));
    for (const bool preallocated : {true, false}) {
        const std::string form = preallocated ? "preallocated" : "own list";
        asMoveBenchmark(benchmark::RegisterBenchmark(("MoveGridRow long " + form).c_str(),
            [=](benchmark::State& state) { moveBackAndForth(state, kLastRow, preallocated); }));
        asMoveBenchmark(benchmark::RegisterBenchmark(("MoveGridRow short " + form).c_str(),
            [=](benchmark::State& state) { moveBackAndForth(state, 2, preallocated); }));
    }
}

} // namespace shuntline::bench
