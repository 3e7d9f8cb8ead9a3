// The benchmark program: the mover against Qt's own row moves, the grid's painting against
// QTableView's, and the timed series in the real window; then a table of medians and the
// ratios that matter. Run it on an X server: scripts/bench.sh starts one.

#include "bench/bench_support.h"
#include "bench/chart.h"
#include "ui/application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Median real time per iteration, in nanoseconds, and median counters, by benchmark name.
struct Median {
    double nanoseconds = 0;
    std::map<std::string, double> counters;
};
// Filled by CollectingReporter while the benchmarks run, then read by nanoseconds() and counter().
// A benchmark that reported no median has no entry.
std::map<std::string, Median> collected;

// Keeps the medians of repeated runs as the console shows them.
class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}

    // The medians are copied into collected first, then the whole batch goes on to the console
    // reporter, so the printed table stays as the library makes it.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // The library makes the median as a separate aggregate run where a benchmark has more
            // than one repetition; single repetitions, means and deviations are passed over.
            if (run.aggregate_name != "median")
                continue;
            // function_name is the registered name alone. The full run name also carries suffixes
            // for settings such as MinTime and Repetitions, and the look-ups below would miss with
            // those.
            Median& median = collected[run.run_name.function_name];
            // The time is per iteration but in the benchmark's own unit. The paint benchmarks
            // report in microseconds, so 250 there becomes 250 * 1e3 = 250,000 ns and can be
            // compared with the others.
            median.nanoseconds = run.GetAdjustedRealTime() * multiplierToNanoseconds(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                median.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double multiplierToNanoseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kNanosecond:
            break;
        }
        return 1;
    }
};

// Gives 0 for a name with no median. The match is on the exact text, so a benchmark renamed where
// it is registered must be renamed in the summary and the chart too.
double nanoseconds(const std::string& name)
{
    const auto found = collected.find(name);
    return found == collected.end() ? 0 : found->second.nanoseconds;
}

// Indexing with an unknown counter name inserts it with the value 0 and returns that, so collected
// cannot be const here.
double counter(const std::string& name, const std::string& counterName)
{
    const auto found = collected.find(name);
    return found == collected.end() ? 0 : found->second.counters[counterName];
}

const char* verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

void printMoveSummary()
{
    // Each iteration is a round trip: two moves.
    auto perMove = [](const std::string& name) { return nanoseconds(name) / 2; };
    struct Way {
        const char* label;
        const char* longName;
        const char* shortName;
    };
    const Way ways[] = {
        {"kernel: the exchanges on plain cells", "Kernel long", "Kernel short"},
        {"MoveGridRow, preallocated list", "MoveGridRow long preallocated", "MoveGridRow short preallocated"},
        {"MoveGridRow, own list", "MoveGridRow long own list", "MoveGridRow short own list"},
        {"QStandardItemModel take + insert", "QStandardItemModel long", "QStandardItemModel short"},
        {"QTableWidget exchange", "QTableWidget long", "QTableWidget short"},
    };
    std::printf("\n%-40s %14s %14s\n", "ns per move (median)", "long", "short");
    for (const Way& way : ways)
        std::printf("%-40s %14.1f %14.1f\n", way.label, perMove(way.longName), perMove(way.shortName));

    // Both sides are round trips, so halving them would cancel out. The short ratio is turned the
    // other way round: a long ratio of 0.80 and a short one of 1.25 both mean that the mover takes
    // less time.
    const double longRatio = nanoseconds("MoveGridRow long preallocated") / nanoseconds("QStandardItemModel long");
    const double shortRatio = nanoseconds("QStandardItemModel short") / nanoseconds("MoveGridRow short preallocated");
    std::printf("\ngoal 1: mover long / item model long = %.2f (below 1: %s)\n", longRatio, verdict(longRatio < 1.0));
    std::printf("        item model short / mover short = %.1f (above 1: %s)\n", shortRatio, verdict(shortRatio > 1.0));
    std::printf("        mover / kernel = %.2f long, %.2f short: the row copies' brackets and counting\n",
        nanoseconds("MoveGridRow long preallocated") / nanoseconds("Kernel long"),
        nanoseconds("MoveGridRow short preallocated") / nanoseconds("Kernel short"));
    // The benchmark has already divided its count by two moves per iteration, so these counters
    // are not halved. With 1 allocation against 0 the difference is 1.00, which still meets the
    // goal.
    const double extra = counter("MoveGridRow long own list", "allocations_per_move")
        - counter("MoveGridRow long preallocated", "allocations_per_move");
    std::printf("goal 2: allocations per move, own list minus preallocated = %.2f (at most 1: %s)\n", extra,
        verdict(extra <= 1.0));
    const double paintRatio = nanoseconds("Repaint grid widget") / nanoseconds("Repaint QTableView");
    // The counter is the growth from 50,000 to 100,000 rows, divided by 50,000. The cells' own
    // share is 5 columns of 16 bytes on a 64-bit build, so the limit leaves 16 bytes per row for
    // everything else.
    std::printf("        a grid of 100,000 rows: %.1f bytes per row, the cells' own 80 (at most 96: %s)\n",
        counter("Grid of 100000 rows", "bytes_per_row"),
        verdict(counter("Grid of 100000 rows", "bytes_per_row") <= 96));
    // A long move goes from row 1 to row 99,999, which is 99,998 steps to a neighbouring row,
    // hence the divisor.
    std::printf("        100,000 rows: long move %.0f us, %.2f ns per exchange; short move %.1f ns\n",
        perMove("MoveGridRow 100000 rows long") / 1e3, perMove("MoveGridRow 100000 rows long") / 99'998,
        perMove("MoveGridRow 100000 rows short"));
    // The paint is judged by the grid's own drawing; on screen a round trip to the X server that
    // is the same for any grid comes on top, and is printed beside it.
    const double bigPaintRatio = nanoseconds("Render grid widget 100000 rows") / nanoseconds("Render grid widget");
    const double bigRepaintRatio = nanoseconds("Repaint grid widget 100000 rows") / nanoseconds("Repaint grid widget");
    const double shownRatio
        = nanoseconds("MoveGridRow 100000 rows long shown") / nanoseconds("MoveGridRow 100000 rows long hidden");
    std::printf("        100,000 rows: whole paint %.1f us, %.2fx the 20-row grid's (at most 1.20: %s); on screen "
                "%.0f us, %.2fx\n",
        nanoseconds("Render grid widget 100000 rows") / 1e3, bigPaintRatio, verdict(bigPaintRatio <= 1.2),
        nanoseconds("Repaint grid widget 100000 rows") / 1e3, bigRepaintRatio);
    std::printf("        100,000 rows: long move shown %.0f us, %.2fx hidden (at most 1.50: %s)\n",
        perMove("MoveGridRow 100000 rows long shown") / 1e3, shownRatio, verdict(shownRatio <= 1.5));
    std::printf("goal 3: grid repaint %.0f us / QTableView repaint %.0f us = %.2f (at most 0.20: %s)\n",
        nanoseconds("Repaint grid widget") / 1e3, nanoseconds("Repaint QTableView") / 1e3, paintRatio,
        verdict(paintRatio <= 0.2));
}

// The medians as a chart, where SHUNTLINE_BENCH_CHART names a file for it.
void writeChart()
{
    const char* path = std::getenv("SHUNTLINE_BENCH_CHART");
    // getenv gives null for an unset variable; an empty one counts as unset too, rather than as a
    // file name.
    if (path == nullptr || *path == '\0')
        return;
    using shuntline::bench::Bar;
    using shuntline::bench::Panel;
    auto perMove = [](const std::string& name) { return nanoseconds(name) / 2; };
    Panel moves{"One move on the 20 x 5 grid", "ns per move", {}};
    // The names are put together from parts and must come out exactly as registered: "MoveGridRow
    // " + "long" + " own list" finds "MoveGridRow long own list".
    for (const char* length : {"long", "short"}) {
        const std::string l = length;
        moves.bars.push_back({"kernel, " + l, perMove("Kernel " + l)});
        moves.bars.push_back({"MoveGridRow preallocated, " + l, perMove("MoveGridRow " + l + " preallocated")});
        moves.bars.push_back({"MoveGridRow own list, " + l, perMove("MoveGridRow " + l + " own list")});
        moves.bars.push_back({"QStandardItemModel, " + l, perMove("QStandardItemModel " + l)});
        moves.bars.push_back({"QTableWidget, " + l, perMove("QTableWidget " + l)});
    }
    Panel series{"The four timed series, 100 iterations each", "ms", {}};
    for (const char* mode : {"headless", "hidden", "shown"}) {
        const std::vector<double> medians = shuntline::bench::timedSeriesMedians(mode);
        // Medians and names are paired by index, so timedSeriesNames() must hold at least as many
        // entries as there are medians, in the same order.
        for (std::size_t s = 0; s < medians.size(); ++s)
            series.bars.push_back({std::string(shuntline::bench::timedSeriesNames()[s]) + ", " + mode, medians[s]});
    }
    series.bars.push_back({"QTableWidget, long, shown", nanoseconds("QTableWidget shown long series") / 1e6});
    const std::string svg = shuntline::bench::svgChart("ShuntLine benchmarks (medians)", {moves, series});
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fputs(svg.c_str(), file);
        std::fclose(file);
        std::printf("\nchart: %s\n", path);
    } else {
        std::fprintf(stderr, "could not write the chart to %s\n", path);
    }
}

} // namespace

namespace shuntline::bench {

double medianNanoseconds(const std::string& name)
{
    return nanoseconds(name);
}

} // namespace shuntline::bench

int main(int argc, char* argv[])
{
    shuntline::ui::prepareApplication();
    // Made before the benchmarks run, since some of them open widgets, which need an application
    // object. Qt takes the options it knows out of argc and argv, so the loop below passes on what
    // is left.
    QApplication application(argc, argv);

    // Medians of repeated runs unless the caller says otherwise. The repetitions of all the
    // benchmarks run interleaved at random, so that a burst of load on the machine falls on
    // both sides of a ratio alike.
    std::string repetitions = "--benchmark_repetitions=7";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    // The defaults stand before the caller's arguments because the library parses flags in order
    // and the last one wins: a given --benchmark_repetitions=3 replaces the 7. Benchmarks that set
    // Repetitions themselves keep their own number. The pointers refer to the strings above, which
    // must outlive the parsing.
    std::vector<char*> args{argv[0], repetitions.data(), aggregatesOnly.data(), interleaved.data()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    shuntline::bench::registerMoverBenchmarks();
    shuntline::bench::registerPeerBenchmarks();
    shuntline::bench::registerPaintBenchmarks();
    shuntline::bench::registerTimedSeriesBenchmarks();

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    shuntline::bench::releaseTimedSeriesWindow();
    printMoveSummary();
    shuntline::bench::printTimedSeriesSummary();
    writeChart();
    // Pushes the report out before the application object is torn down on return.
    std::fflush(stdout);
    return 0;
}
