// Qt's own ways of moving a row, on the same 20 x 5 contents, as the measures to beat: the item
// model's take-and-insert, and an exchange of items in a table widget. Each is checked for the
// right result outside its timed loop.

#include "bench/bench_support.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QWindow>

namespace shuntline::bench {

namespace {

constexpr int kRows = kDemo.rowCount;
constexpr int kCols = kDemo.colCount;

QString demoText(int col, int row)
{
    if (row == 0)
        return QStringLiteral("Column %1").arg(col + 1);
    if (col == 0)
        return QString::number(row);
    return QString(4, QChar(64 + row)) + QString::number(col);
}

bool moveCameBack(const std::function<QString(int, int)>& text)
{
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (text(col, row) != demoText(col, row))
                return false;
    return true;
}

void itemModelTakeInsert(benchmark::State& state, int far)
{
    QStandardItemModel model(kRows, kCols);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            auto* item = new QStandardItem(demoText(col, row));
            if (col == 0 && row > 0)
                item->setData(10 * row, Qt::UserRole);
            model.setItem(row, col, item);
        }
    for (auto _ : state) {
        model.insertRow(far, model.takeRow(1));
        model.insertRow(1, model.takeRow(far));
    }
    if (!moveCameBack([&](int col, int row) { return model.item(row, col)->text(); })
        || model.item(far, 0)->data(Qt::UserRole).toInt() != 10 * far)
        state.SkipWithError("the rows did not come back");
}

void exchange(QTableWidget& table, int row, int other)
{
    for (int col = 0; col < kCols; ++col) {
        QTableWidgetItem* a = table.takeItem(row, col);
        QTableWidgetItem* b = table.takeItem(other, col);
        table.setItem(row, col, b);
        table.setItem(other, col, a);
    }
}

void tableWidgetExchange(benchmark::State& state, int far)
{
    QTableWidget table(kRows, kCols);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            table.setItem(row, col, new QTableWidgetItem(demoText(col, row)));
    for (auto _ : state) {
        for (int row = 1; row < far; ++row)
            exchange(table, row, row + 1);
        for (int row = far; row > 1; --row)
            exchange(table, row, row - 1);
    }
    if (!moveCameBack([&](int col, int row) { return table.item(row, col)->text(); }))
        state.SkipWithError("the rows did not come back");
}

// The shown long series done by a table widget on screen, the size of the grid: the same
// exchanges, the row made current after each move, and what is pending painted before the table
// scrolls to it, as the grid does. In a window of the program's size, with the table where the
// grid stands, as a table widget program would show it; or alone, as a window of its own. On
// Wayland each paint waits for the compositor to give back a buffer of the whole window, so the
// window's size counts there.
void tableWidgetShownSeries(benchmark::State& state, bool inProgramWindow)
{
    QWidget window;
    QTableWidget table(kRows, kCols, inProgramWindow ? &window : nullptr);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            table.setItem(row, col, new QTableWidgetItem(demoText(col, row)));
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    QWidget& shown = inProgramWindow ? window : static_cast<QWidget&>(table);
    if (inProgramWindow) {
        window.resize(timedSeriesWindowSize());
        table.setGeometry(timedSeriesGridGeometry());
    } else {
        table.resize(timedSeriesGridGeometry().size());
    }
    shown.show();
    while (!shown.windowHandle() || !shown.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    const auto moveTo = [&](int row) {
        table.viewport()->repaint();
        table.setCurrentCell(row, 0);
        table.scrollToItem(table.item(row, 0));
    };
    for (auto _ : state) {
        for (int iteration = 0; iteration < 100; ++iteration) {
            for (int row = 1; row < kLastRow; ++row)
                exchange(table, row, row + 1);
            moveTo(kLastRow);
            for (int row = kLastRow; row > 1; --row)
                exchange(table, row, row - 1);
            moveTo(1);
        }
        // Two moves per iteration, as a timed series makes: the series' 200 moves.
        benchmark::DoNotOptimize(table.currentRow());
    }
    if (!moveCameBack([&](int col, int row) { return table.item(row, col)->text(); }))
        state.SkipWithError("the rows did not come back");
}

} // namespace

void registerPeerBenchmarks()
{
    for (const bool inProgramWindow : {true, false})
        benchmark::RegisterBenchmark(
            inProgramWindow ? "QTableWidget shown long series" : "QTableWidget alone shown long series",
            [inProgramWindow](benchmark::State& s) { tableWidgetShownSeries(s, inProgramWindow); })
            ->Iterations(1)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    asMoveBenchmark(benchmark::RegisterBenchmark(
        "QStandardItemModel long", [](benchmark::State& s) { itemModelTakeInsert(s, kLastRow); }));
    asMoveBenchmark(benchmark::RegisterBenchmark(
        "QStandardItemModel short", [](benchmark::State& s) { itemModelTakeInsert(s, 2); }));
    asMoveBenchmark(benchmark::RegisterBenchmark(
        "QTableWidget long", [](benchmark::State& s) { tableWidgetExchange(s, kLastRow); }));
    asMoveBenchmark(
        benchmark::RegisterBenchmark("QTableWidget short", [](benchmark::State& s) { tableWidgetExchange(s, 2); }));
}

} // namespace shuntline::bench
