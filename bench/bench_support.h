#pragma once

// What the files of the benchmark program share: the demo grid and allocation counts.

#include "grid/demo_contents.h"
#include "grid/string_grid.h"
#include "tests/support/allocation/allocation_hooks.h"

#include <benchmark/benchmark.h>

#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

namespace shuntline::bench {

inline constexpr grid::GridDimensions kDemo = grid::kDemoGridDimensions;
inline constexpr std::int32_t kDesignClientHeight = grid::kDemoClientHeight;
// The long series goes from the first data row to this one and back; the short one to row 2.
inline constexpr std::int32_t kLastRow = 19;

// A move takes nanoseconds, so its benchmarks and their peers run many short repetitions, mixed
// with one another's: a burst of load on the machine then moves none of the medians.
inline benchmark::internal::Benchmark* asMoveBenchmark(benchmark::internal::Benchmark* benchmark)
{
    return benchmark->Repetitions(15)->MinTime(0.1);
}

// The program's allocations, counted by the replaced allocator.
using shuntline::testing::allocatedByteCount;
using shuntline::testing::allocationCount;

// Registered by the files of the benchmark program, run in order by its main.
void registerMoverBenchmarks();
void registerPeerBenchmarks();
void registerPaintBenchmarks();
void registerTimedSeriesBenchmarks();
void printTimedSeriesSummary();
// Nanoseconds of a benchmark's median, from the results the program has collected.
[[nodiscard]] double medianNanoseconds(const std::string& name);
// The median milliseconds of the four timed series (long and short, preallocated and own
// list), for a mode: "headless", "shown" or "hidden".
[[nodiscard]] std::vector<double> timedSeriesMedians(const std::string& mode);
[[nodiscard]] const std::vector<const char*>& timedSeriesNames();
// The size of the window the timed series run in, and where its grid stands in it.
[[nodiscard]] QSize timedSeriesWindowSize();
[[nodiscard]] QRect timedSeriesGridGeometry();
// Closes the window the timed series ran in, while the application object still exists.
void releaseTimedSeriesWindow();

} // namespace shuntline::bench
