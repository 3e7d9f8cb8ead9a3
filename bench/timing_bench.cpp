// The program's own question, answered several times over: how long the four timed series take
// with the grid headless, shown in the real window, and hidden. Each repetition is one run of
// the series as a timing button makes it, timed by the series' own counter readings.

#include "bench/bench_support.h"
#include "grid/demo_contents.h"
#include "timing/timed_series.h"
#include "ui/main_window.h"
#include "ui/picture_scroll_bar.h"
#include "ui/string_grid_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>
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

// A widget that paints nothing but its background, as cheaply as anything can paint.
class BareWidget final : public QWidget {
public:
    explicit BareWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().color(QPalette::Base)); }
};

// The window system's floor under the shown long series, in milliseconds: in the same window, a
// bare widget of the grid's size and place repainted at once as often as the series repaints the
// grid (once a move, 200 moves), its scroll bar moved between the same two places as often. What
// a repaint costs beyond the painting itself (the copy to the screen and the wait for it) is the
// floor's as much as the grid's.
double floorMs()
{
    const shuntline::ui::StringGridWidget& grid = *window->StringGrid1View;
    BareWidget bare(grid.parentWidget());
    bare.setGeometry(grid.geometry());
    const QScrollBar& gridBar = *grid.verticalScrollBar();
    shuntline::ui::PictureScrollBar bar(Qt::Vertical, &bare);
    bar.setGeometry(QRect(gridBar.mapTo(&grid, QPoint()), gridBar.size()));
    bar.setRange(gridBar.minimum(), gridBar.maximum());
    bar.setPageStep(gridBar.pageStep());
    bare.show();
    bare.raise();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    for (int move = 0; move < 200; ++move) {
        bar.setValue(move % 2 == 0 ? bar.maximum() : bar.minimum());
        bare.repaint();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    bare.hide();
    QCoreApplication::processEvents();
    return ms;
}

void inWindow(benchmark::State& state, bool hidden)
{
    for (auto _ : state) {
        // The floor just before and just after each shown run, so that both meet the window
        // system alike, even where it changes speed between runs.
        const double floorBefore = hidden ? 0 : floorMs();
        auto counter = std::make_unique<RecordingCounter>();
        const RecordingCounter& readings = *counter;
        window->setCounter(std::move(counter));
        if (hidden)
            window->TimingBtn2Click(nullptr);
        else
            window->TimingBtnClick(nullptr);
        record(state, hidden ? "hidden" : "shown", readings);
        if (!hidden) {
            const double floor = (floorBefore + floorMs()) / 2;
            results["floor"][0].push_back(floor);
            results["against floor"][0].push_back(results["shown"][0].back() / floor);
            state.counters["floor"] = floor;
        }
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
            const std::vector<double>& values = results[mode][s];
            if (values.empty())
                continue;
            std::printf("%-10s %-22s %10.3f %10.3f %10.3f\n", mode, kSeriesNames[s],
                *std::min_element(values.begin(), values.end()), median(values),
                *std::max_element(values.begin(), values.end()));
        }
    }
    // What the shown long series may take against a table widget program, on X11 and Wayland.
    const double shownLong = median(results["shown"][0]);
    constexpr double budget = 0.25;
    if (const double table = medianNanoseconds("QTableWidget shown long series") / 1e6; table > 0)
        std::printf("\nshown long series against a QTableWidget program doing the same: %.1f ms / %.1f ms = %.3f "
                    "(at most %.2f: %s)\n",
            shownLong, table, shownLong / table, budget, shownLong / table <= budget ? "met" : "NOT MET");
    if (const double alone = medianNanoseconds("QTableWidget alone shown long series") / 1e6; alone > 0)
        std::printf("                  against the QTableWidget alone, in a window of its own: %.1f ms = %.3f\n", alone,
            shownLong / alone);
    if (const std::vector<double>& ratios = results["against floor"][0]; !ratios.empty()) {
        const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
        const std::vector<double>& floors = results["floor"][0];
        const auto [fastest, slowest] = std::minmax_element(floors.begin(), floors.end());
        std::printf("shown long series against its floor, measured beside it around each run: %.1f ms / %.1f ms, "
                    "%.2f the median of %zu runs (%.2f to %.2f; the floor %.1f to %.1f ms) (at most 1.10: %s)\n",
            shownLong, median(floors), median(ratios), ratios.size(), *least, *most, *fastest, *slowest,
            median(ratios) <= 1.10 ? "met" : "NOT MET");
    }
    std::printf("\nratios of medians     shown/hidden  preallocated/own list (shown, hidden)\n");
    for (std::size_t s = 0; s < kSeriesNames.size(); ++s) {
        const double shown = median(results["shown"][s]);
        const double hidden = median(results["hidden"][s]);
        std::printf("%-22s %12.2f", kSeriesNames[s], shown / hidden);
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
