#pragma once

// What the benchmark programs share: the demo grid, allocation counts, and the medians that
// the closing summary compares.

#include "grid/string_grid.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

namespace shuntline::bench {

inline constexpr grid::GridDimensions kDemo{5, 20, 0, 1};
inline constexpr std::int32_t kDesignClientHeight = 269;
// The long series goes from the first data row to this one and back; the short one to row 2.
inline constexpr std::int32_t kLastRow = 19;

// Allocations made by this program so far.
[[nodiscard]] std::uint64_t allocationCount() noexcept;

// Median real time per iteration, in nanoseconds, and median counters, by benchmark name.
struct Median {
    double nanoseconds = 0;
    std::map<std::string, double> counters;
};
[[nodiscard]] const std::map<std::string, Median>& medians();

// Registered by the files of the benchmark program, run in order by its main.
void registerMoverBenchmarks();
void registerPeerBenchmarks();
void registerPaintBenchmarks();
void registerTimedSeriesBenchmarks();
void printTimedSeriesSummary();
// Closes the window the timed series ran in, while the application object still exists.
void releaseTimedSeriesWindow();

} // namespace shuntline::bench
