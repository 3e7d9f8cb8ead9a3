// The program's own question, answered several times over: how long the four timed series take
// with the grid headless, shown in the real window, and hidden. Each repetition is one run of
// the series as a timing button makes it, timed by the series' own counter readings.

#include "bench/bench_support.h"
#include "grid/demo_contents.h"
#include "timing/timed_series.h"
#include "ui/main_window.h"
#include "ui/string_grid_widget.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace shuntline::bench {

namespace {

using shuntline::timing::Counter;
using shuntline::timing::MonotonicCounter;

// An odd count, so that median returns the true middle value: the eighth of 15 sorted durations,
// at index 7.
constexpr int kRepetitions = 15;
// In the order in which a run times its series, since durations are matched to names by index
// alone. The summary also relies on each preallocated series standing at an even index, with its
// own-list partner right after it.
constexpr std::array<const char*, 4> kSeriesNames{
    "long, preallocated", "long, own list", "short, preallocated", "short, own list"};

// The monotonic clock, remembering every reading: the run reads it twice per series.
class RecordingCounter final : public Counter {
public:
    // The new element's reference comes back from emplace_back, so one clock reading is both kept
    // and returned.
    std::int64_t count() override { return readings.emplace_back(clock_.count()); }
    std::int64_t frequency() override { return clock_.frequency(); }
    // Needs the eight readings of one complete run. Series s lies between readings 2s and 2s + 1,
    // so series 2 uses readings 4 and 5; a difference of 2,500,000 ns becomes 2.5 ms.
    [[nodiscard]] std::array<double, 4> seriesMs() const
    {
        std::array<double, 4> ms{};
        for (std::size_t s = 0; s < ms.size(); ++s)
            ms[s] = static_cast<double>(readings[2 * s + 1] - readings[2 * s]) / 1e6;
        return ms;
    }
    std::vector<std::int64_t> readings;

private:
    MonotonicCounter clock_;
};

// Durations of every repetition, by mode and series.
std::map<std::string, std::array<std::vector<double>, 4>> results;

// Keeps one run's durations twice: in results for the summary, and as counters in the benchmark's
// own report.
void record(benchmark::State& state, const std::string& mode, const RecordingCounter& counter)
{
    const std::array<double, 4> ms = counter.seriesMs();
    double total = 0;
    for (std::size_t s = 0; s < ms.size(); ++s) {
        results[mode][s].push_back(ms[s]);
        state.counters[kSeriesNames[s]] = ms[s];
        total += ms[s];
    }
    // Manual time is given in seconds, so a total of 250 ms is passed on as 0.25.
    state.SetIterationTime(total / 1e3);
}

void Headless(benchmark::State& state)
{
    shuntline::grid::TStringGrid grid(kDemo);
    shuntline::grid::fillDemoGrid(grid);
    grid.setClientHeight(kDesignClientHeight);
    shuntline::grid::TStringList tempList;
    for (auto _ : state) {
        // A fresh counter for each run, because seriesMs pairs the readings from the very first
        // one.
        RecordingCounter counter;
        shuntline::timing::runTimedSeries(grid, tempList, counter, [](std::string_view) {}, {});
        record(state, "headless", counter);
    }
}

// Shared by the shown and hidden runs and by the size and geometry queries; it exists from
// registration until releaseTimedSeriesWindow.
std::unique_ptr<shuntline::ui::TForm1> window;

void inWindow(benchmark::State& state, bool hidden)
{
    for (auto _ : state) {
        auto counter = std::make_unique<RecordingCounter>();
        // Taken before the move, which leaves the local pointer null. It relies on the window
        // keeping the counter alive until record has read it.
        const RecordingCounter& readings = *counter;
        window->setCounter(std::move(counter));
        if (hidden)
            window->TimingBtn2Click(nullptr);
        else
            window->TimingBtnClick(nullptr);
        record(state, hidden ? "hidden" : "shown", readings);
        // Between two clicks the event loop paints what the run left, as it does for a user.
        QCoreApplication::processEvents();
    }
}

void Shown(benchmark::State& state)
{
    inWindow(state, false);
}
void Hidden(benchmark::State& state)
{
    inWindow(state, true);
}

// Works on a copy, so the stored durations stay in run order. An even count gives the upper of the
// two middle values; no values give 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void registerTimedSeriesBenchmarks()
{
    window = std::make_unique<shuntline::ui::TForm1>();
    window->show();
    // The native window handle may not exist yet, so it is tested before the exposure; no
    // benchmark is registered until the window is really on screen.
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    struct Mode {
        const char* name;
        void (*run)(benchmark::State&);
    };
    // One iteration per repetition makes each repetition a single run of the series, and the
    // manual time replaces the library's own clock with the total from record.
    for (const Mode& mode : {Mode{"Timed series headless", Headless}, Mode{"Timed series shown", Shown},
             Mode{"Timed series hidden", Hidden}})
        benchmark::RegisterBenchmark(mode.name, mode.run)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
}

void printTimedSeriesSummary()
{
    std::printf("\n%-10s %-22s %10s %10s %10s\n", "grid", "series", "min ms", "median ms", "max ms");
    for (const char* mode : {"headless", "shown", "hidden"}) {
        for (std::size_t s = 0; s < kSeriesNames.size(); ++s) {
            // Indexing the map creates an empty entry for a mode that has not run, and the test
            // below then leaves out its lines.
            const std::vector<double>& values = results[mode][s];
            if (values.empty())
                continue;
            std::printf("%-10s %-22s %10.3f %10.3f %10.3f\n", mode, kSeriesNames[s],
                *std::min_element(values.begin(), values.end()), median(values),
                *std::max_element(values.begin(), values.end()));
        }
    }
    // What the shown long series may take against a table widget program: on Wayland each paint
    // waits for the compositor, whoever paints.
    const double shownLong = median(results["shown"][0]);
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    const double budget = wayland ? 1.0 : 0.25;
    // The peer's median comes in nanoseconds, and the comparison is printed only when there is
    // one. For example, 50 ms against 250 ms gives 0.200, which meets a budget of 0.25.
    if (const double table = medianNanoseconds("QTableWidget shown long series") / 1e6; table > 0)
        std::printf("\nshown long series against a QTableWidget program doing the same: %.1f ms / %.1f ms = %.3f "
                    "(at most %.2f: %s)\n",
            shownLong, table, shownLong / table, budget, shownLong / table <= budget ? "met" : "NOT MET");
    if (const double alone = medianNanoseconds("QTableWidget alone shown long series") / 1e6; alone > 0)
        std::printf("                  against the QTableWidget alone, in a window of its own: %.1f ms = %.3f\n", alone,
            shownLong / alone);
    std::printf("\nratios of medians     shown/hidden  preallocated/own list (shown, hidden)\n");
    for (std::size_t s = 0; s < kSeriesNames.size(); ++s) {
        const double shown = median(results["shown"][s]);
        const double hidden = median(results["hidden"][s]);
        std::printf("%-22s %12.2f", kSeriesNames[s], shown / hidden);
        // Only the even indices start a pair: 0 is divided by 1, and 2 by 3.
        if (s % 2 == 0)
            std::printf(
                "  %8.2f %8.2f", shown / median(results["shown"][s + 1]), hidden / median(results["hidden"][s + 1]));
        std::printf("\n");
    }
}

// The medians stand in the order of timedSeriesNames, with 0 for a series that has no durations.
std::vector<double> timedSeriesMedians(const std::string& mode)
{
    std::vector<double> medians;
    for (std::size_t s = 0; s < kSeriesNames.size(); ++s)
        medians.push_back(results[mode][s].empty() ? 0 : median(results[mode][s]));
    return medians;
}

const std::vector<const char*>& timedSeriesNames()
{
    static const std::vector<const char*> names(kSeriesNames.begin(), kSeriesNames.end());
    return names;
}

QSize timedSeriesWindowSize()
{
    return window->size();
}

QRect timedSeriesGridGeometry()
{
    // The grid's origin is mapped through any parents between it and the window, so the position
    // is in window coordinates.
    const QWidget& grid = *window->StringGrid1View;
    return {grid.mapTo(window.get(), QPoint(0, 0)), grid.size()};
}

// Widgets must go while the application object still exists, and a static pointer would otherwise
// hold the window until after main. The size and geometry queries must not be called after this.
void releaseTimedSeriesWindow()
{
    window.reset();
}

} // namespace shuntline::bench
