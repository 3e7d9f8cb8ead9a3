// One repaint of the grid's viewport, the whole of it, for the program's grid widget and for a
// QTableView showing the same contents at the same size.

#include "bench/bench_support.h"
#include "grid/demo_contents.h"
#include "ui/application.h"
#include "ui/string_grid_widget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QWindow>

namespace shuntline::bench {

namespace {

constexpr QSize kGridSize(353, 273);

QFont windowFont()
{
    QFont font(ui::fontFamily());
    font.setPixelSize(14);
    return font;
}

void waitUntilExposed(QWidget& widget)
{
    widget.show();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

void repaintLoop(benchmark::State& state, QWidget& viewport)
{
    for (auto _ : state)
        viewport.repaint();
}

void gridWidgetRepaint(benchmark::State& state)
{
    grid::TStringGrid grid(kDemo);
    grid::fillDemoGrid(grid);
    ui::StringGridWidget widget(grid, nullptr);
    widget.setFont(windowFont());
    widget.resize(kGridSize);
    waitUntilExposed(widget);
    if (grid.VisibleRowCount() != 9)
        state.SkipWithError("the grid is not the window's size");
    repaintLoop(state, *widget.viewport());
}

void tableViewRepaint(benchmark::State& state)
{
    QStandardItemModel model(kDemo.rowCount - 1, kDemo.colCount);
    for (int col = 0; col < kDemo.colCount; ++col)
        model.setHorizontalHeaderItem(col, new QStandardItem(QStringLiteral("Column %1").arg(col + 1)));
    for (int row = 1; row < kDemo.rowCount; ++row)
        for (int col = 0; col < kDemo.colCount; ++col)
            model.setItem(row - 1, col,
                new QStandardItem(
                    col == 0 ? QString::number(row) : QString(4, QChar(64 + row)) + QString::number(col)));
    QTableView view;
    view.setModel(&model);
    view.setFont(windowFont());
    view.verticalHeader()->hide();
    view.horizontalHeader()->setDefaultSectionSize(64);
    view.verticalHeader()->setDefaultSectionSize(24);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.selectRow(0);
    view.resize(kGridSize);
    waitUntilExposed(view);
    if (model.item(0, 1)->text() != QStringLiteral("AAAA1"))
        state.SkipWithError("the view shows other contents");
    repaintLoop(state, *view.viewport());
}

} // namespace

void registerPaintBenchmarks()
{
    benchmark::RegisterBenchmark("Repaint grid widget", gridWidgetRepaint)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Repaint QTableView", tableViewRepaint)->Unit(benchmark::kMicrosecond);
}

} // namespace shuntline::bench
