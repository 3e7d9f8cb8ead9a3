// The grid widget paints exactly what a plain cell-by-cell drawText painting of the same state
// paints.

#include "grid/demo_contents.h"
#include "ui/application.h"
#include "ui/string_grid_widget.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace shuntline::ui {
namespace {

using grid::TStringGrid;

// The obvious painting: every visible cell on its own, its background, lines and text.
QImage plainPainting(const TStringGrid& grid, const QWidget& widget, QSize size)
{
    // At the widget's pixel ratio, which is a whole one wherever this painting is the oracle.
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(size * static_cast<int>(ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    const QPalette& colors = widget.palette();
    painter.fillRect(QRect(QPoint(), size), colors.color(QPalette::Base));
    painter.setFont(widget.font());
    const grid::RowSpan selection = grid.Selection();
    auto paintRow = [&](std::int32_t row, int y) {
        const bool fixedRow = row < grid.FixedRows();
        for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
            const int x = col * 65;
            const QRect cell(x, y, 64, 24);
            QPalette::ColorRole text = QPalette::Text;
            if (fixedRow) {
                painter.fillRect(cell, colors.color(QPalette::Button));
                painter.fillRect(QRect(x, y, 64, 1), colors.color(QPalette::Light));
                painter.fillRect(QRect(x, y, 1, 24), colors.color(QPalette::Light));
                painter.fillRect(QRect(x, y + 23, 64, 1), colors.color(QPalette::Dark));
                painter.fillRect(QRect(x + 63, y, 1, 24), colors.color(QPalette::Dark));
                text = QPalette::ButtonText;
            } else if (row >= selection.top && row <= selection.bottom) {
                painter.fillRect(cell, colors.color(QPalette::Highlight));
                text = QPalette::HighlightedText;
            }
            const QColor line = colors.color(fixedRow ? QPalette::Dark : QPalette::Mid);
            painter.fillRect(QRect(x + 64, y, 1, 25), line);
            painter.fillRect(QRect(x, y + 24, 65, 1), line);
            painter.setPen(colors.color(text));
            const std::string_view cellText = grid.Cells(col, row);
            painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                QString::fromUtf8(cellText.data(), static_cast<qsizetype>(cellText.size())));
        }
    };
    int y = 0;
    for (std::int32_t row = 0; row < grid.FixedRows(); ++row, y += 25)
        paintRow(row, y);
    for (std::int32_t row = grid.TopRow(); row < grid.RowCount() && y < size.height(); ++row, y += 25)
        paintRow(row, y);
    // With the keyboard focus, the style's focus frame around the selection's visible rows,
    // however the focus came.
    if (widget.hasFocus()) {
        const int top = 25 * (std::max(selection.top, grid.TopRow()) - grid.TopRow() + grid.FixedRows());
        const int bottom = 25 * (selection.bottom - grid.TopRow() + grid.FixedRows()) + 24;
        QStyleOptionFocusRect option;
        option.initFrom(&widget);
        option.rect = QRect(0, top, grid.ColCount() * 65 - 1, bottom - top);
        option.backgroundColor = colors.color(QPalette::Highlight);
        option.state |= QStyle::State_KeyboardFocusChange;
        widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
    }
    painter.end();
    return image;
}

class GridPainting : public ::testing::Test {
protected:
    GridPainting()
    {
        grid::fillDemoGrid(grid);
        QFont font(fontFamily());
        font.setPixelSize(14);
        widget.setFont(font);
        widget.resize(353, 273);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    void expectPlainPixels() { expectPlainPixelsOf(grid); }

    // The widget's pixels, against the plain painting of the grid given.
    void expectPlainPixelsOf(const TStringGrid& shown)
    {
        QWidget* viewport = widget.viewport();
        const QImage painted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage plain = plainPainting(shown, widget, viewport->size());
        ASSERT_EQ(painted.size(), plain.size());
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                differing += painted.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "pixels differ from the plain painting";
    }

    // Made before the widget and going after it, unless a test takes it away first.
    std::unique_ptr<TStringGrid> ownGrid = std::make_unique<TStringGrid>(grid::kDemoGridDimensions);
    TStringGrid& grid = *ownGrid;
    StringGridWidget widget{grid, nullptr};
};

// A grid that goes before its widget: the widget shows an empty grid of its own from then on,
// and never calls the grid that went (the sanitizer run would stop there).
TEST_F(GridPainting, AWidgetWhoseGridHasGoneShowsAnEmptyGrid)
{
    widget.clearFocus();
    ownGrid.reset();
    expectPlainPixelsOf(TStringGrid({.colCount = 1, .rowCount = 1, .fixedCols = 0, .fixedRows = 0}));
    widget.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&widget, Qt::Key_Down);
    QTest::mousePress(widget.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(widget.model().RowCount(), 1) << "the empty grid answers for the one that went";
}

TEST_F(GridPainting, StartingStateMatchesThePlainPainting)
{
    widget.clearFocus();
    expectPlainPixels();
}

TEST_F(GridPainting, TheFocusFramesTheSelectionHoweverTheFocusCame)
{
    widget.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(widget.hasFocus());
    expectPlainPixels();
    grid.setRow(3);
    grid.mouseDragTo(6);
    expectPlainPixels();
}

TEST_F(GridPainting, BlockSelectionScrolledRowsAndClippedTextsMatch)
{
    grid.setCells(2, 12, "a text far wider than its cell");
    grid.setCells(3, 12, "");
    grid.setRow(12);
    grid.mouseDragTo(15);
    grid.setTopRow(8);
    expectPlainPixels();

    // The same texts again, in other cells, after the cache has seen them.
    grid.Rows(5).Assign(grid.Rows(12));
    grid.setCells(1, 1, "Column 1");
    expectPlainPixels();
}

// Two widgets on one grid: both show every change, and the one that goes takes only itself away.
TEST_F(GridPainting, ASecondWidgetShowsTheGridAfterTheFirstHasGone)
{
    widget.clearFocus();
    {
        StringGridWidget second(grid, nullptr);
        second.setFont(widget.font());
        second.resize(widget.size());
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
        grid.setCells(1, 2, "both");
        // The written cell, away from the selection, whose colours follow each window's activation.
        const QRect cell = widget.cellRect(1, 2);
        const auto pixels = [&](StringGridWidget& shown) {
            return shown.viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto ratio = static_cast<int>(second.devicePixelRatioF());
        const QImage expected = plainPainting(grid, second, second.viewport()->size())
                                    .copy(QRect(cell.topLeft() * ratio, cell.size() * ratio));
        EXPECT_EQ(pixels(second), expected);
        EXPECT_EQ(pixels(widget), expected);
    }
    // A grab paints anew whatever it was told; only a paint that Qt makes by itself shows that the
    // widget heard of the change.
    int paints = 0;
    struct PaintFilter final : QObject {
        explicit PaintFilter(int& count) : count_(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            count_ += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int& count_;
    } filter(paints);
    QCoreApplication::processEvents();
    widget.viewport()->installEventFilter(&filter);
    grid.Rows(3).Assign(grid.Rows(9));
    grid.setRow(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 5000)) << "the remaining widget was not told";
    expectPlainPixels();
}

} // namespace
} // namespace shuntline::ui
