// One repaint of the grid's viewport, the whole of it, for the program's grid widget (on the demo
// grid and on one of 100,000 rows) and for a QTableView showing the same contents at the same
// size; the grid's own painting of it into an image; and a long move on the big grid with its
// widget on screen and hidden.

#include "bench/bench_support.h"
#include "grid/demo_contents.h"
#include "grid/row_mover.h"
#include "ui/application.h"
#include "ui/string_grid_widget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <string>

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

constexpr grid::GridDimensions kBig{kDemo.colCount, 100'000, kDemo.fixedCols, kDemo.fixedRows};

// The demo grid's texts in its first rows; further down the letters would leave ASCII, so
// every row there reads as the demo's last.
void fillGrid(grid::TStringGrid& grid)
{
    if (grid.RowCount() == kDemo.rowCount)
        return grid::fillDemoGrid(grid);
    grid::TStringGrid demo(kDemo);
    grid::fillDemoGrid(demo);
    for (std::int32_t r = 0; r < grid.RowCount(); ++r)
        for (std::int32_t c = 0; c < grid.ColCount(); ++c)
            grid.setCells(c, r, demo.Cells(c, std::min(r, kDemo.rowCount - 1)));
}

// The grid's widget at the window's size, on screen.
struct ShownGrid {
    explicit ShownGrid(grid::GridDimensions dimensions) : grid(dimensions), widget(grid, nullptr)
    {
        fillGrid(grid);
        widget.setFont(windowFont());
        widget.resize(kGridSize);
        waitUntilExposed(widget);
    }
    grid::TStringGrid grid;
    ui::StringGridWidget widget;
};

void gridWidgetRepaint(benchmark::State& state, grid::GridDimensions dimensions)
{
    ShownGrid shown(dimensions);
    if (shown.grid.VisibleRowCount() != 9)
        state.SkipWithError("the grid is not the window's size");
    repaintLoop(state, *shown.widget.viewport());
}

// The same whole paint into an image: the widget's own drawing alone. On screen each repaint also
// waits for the X server to take the previous picture before it draws into the backing store
// again, which costs the same whatever the grid and is most of what the repaint measures.
void gridWidgetRender(benchmark::State& state, grid::GridDimensions dimensions)
{
    ShownGrid shown(dimensions);
    QWidget& viewport = *shown.widget.viewport();
    QImage image(viewport.size(), QImage::Format_RGB32);
    for (auto _ : state)
        viewport.render(&image);
    if (image.pixel(1, 1) == image.pixel(1, image.height() / 2))
        state.SkipWithError("the image holds no grid");
}

// First row to last and back, as the long series moves, with the grid shown (each scroll
// waits for what is marked to be painted) or hidden.
void bigGridLongMoves(benchmark::State& state, bool visible)
{
    ShownGrid shown(kBig);
    shown.grid.setVisible(visible);
    QCoreApplication::processEvents();
    grid::TStringList tempList;
    for (auto _ : state) {
        MoveGridRow(shown.grid, kBig.rowCount - 1, tempList);
        MoveGridRow(shown.grid, 1, tempList);
    }
    if (shown.grid.Cells(1, 1) != "AAAA1")
        state.SkipWithError("the moves left the grid in the wrong order");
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
    // On screen and into an image, on the demo grid and on the big one.
    for (const bool big : {false, true}) {
        const grid::GridDimensions dimensions = big ? kBig : kDemo;
        const std::string rows = big ? " 100000 rows" : "";
        benchmark::RegisterBenchmark(("Repaint grid widget" + rows).c_str(), [=](benchmark::State& state) {
            gridWidgetRepaint(state, dimensions);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Render grid widget" + rows).c_str(), [=](benchmark::State& state) {
            gridWidgetRender(state, dimensions);
        })->Unit(benchmark::kMicrosecond);
    }
    for (const bool visible : {true, false})
        benchmark::RegisterBenchmark(
            visible ? "MoveGridRow 100000 rows long shown" : "MoveGridRow 100000 rows long hidden",
            [=](benchmark::State& state) { bigGridLongMoves(state, visible); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Repaint QTableView", tableViewRepaint)->Unit(benchmark::kMicrosecond);
}

} // namespace shuntline::bench
