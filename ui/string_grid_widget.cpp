#include "ui/string_grid_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace shuntline::ui {

namespace {

using grid::TStringGrid;

constexpr int kColWidth = TStringGrid::DefaultColWidth();
constexpr int kRowHeight = TStringGrid::DefaultRowHeight();
constexpr int kLine = TStringGrid::GridLineWidth();
constexpr int kColPitch = kColWidth + kLine;
constexpr int kRowPitch = kRowHeight + kLine;
// Cell texts start this far right of and below the cell's corner.
constexpr int kTextInset = 2;

QString cellText(const TStringGrid& grid, std::int32_t col, std::int32_t row)
{
    const std::string_view text = grid.Cells(col, row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

StringGridWidget::StringGridWidget(TStringGrid& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid)
{
    // The grid's border: a sunken edge two pixels wide.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    grid_.setView(this);
    syncScrollBar();
}

StringGridWidget::~StringGridWidget()
{
    grid_.setView(nullptr);
}

qreal StringGridWidget::ratio() const
{
    return devicePixelRatioF();
}

int StringGridWidget::rowTop(std::int32_t row) const
{
    if (row < grid_.FixedRows())
        return row * kRowPitch;
    return grid_.FixedRows() * kRowPitch + (row - grid_.TopRow()) * kRowPitch;
}

std::int32_t StringGridWidget::rowAt(int y) const
{
    const int deviceY = static_cast<int>(std::floor(y * ratio()));
    if (deviceY < 0)
        return -1;
    const int fixedHeight = grid_.FixedRows() * kRowPitch;
    const std::int32_t row
        = deviceY < fixedHeight ? deviceY / kRowPitch : grid_.TopRow() + (deviceY - fixedHeight) / kRowPitch;
    return row < grid_.RowCount() ? row : -1;
}

QRect StringGridWidget::rowsRect(std::int32_t first, std::int32_t last) const
{
    const qreal r = ratio();
    const int top = static_cast<int>(std::floor(rowTop(first) / r));
    const int bottom = static_cast<int>(std::ceil((rowTop(last) + kRowPitch) / r));
    return {0, top, viewport()->width(), bottom - top};
}

void StringGridWidget::paintCells(QPainter& painter, const QRect& deviceRect) const
{
    const QPalette& colors = palette();
    painter.fillRect(deviceRect, colors.color(QPalette::Base));

    QFont font = this->font();
    if (ratio() != 1.0 && font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * ratio()));
    painter.setFont(font);

    const grid::RowSpan selection = grid_.Selection();
    const int deviceHeight = deviceRect.bottom() + 1;
    auto paintRow = [&](std::int32_t row) {
        const int y = rowTop(row);
        if (y + kRowPitch <= deviceRect.top() || y >= deviceHeight)
            return;
        const bool fixedRow = row < grid_.FixedRows();
        const bool selected = !fixedRow && row >= selection.top && row <= selection.bottom;
        for (std::int32_t col = 0; col < grid_.ColCount(); ++col) {
            const int x = col * kColPitch;
            if (x > deviceRect.right())
                break;
            if (x + kColPitch <= deviceRect.left())
                continue;
            const QRect cell(x, y, kColWidth, kRowHeight);
            const bool fixed = fixedRow || col < grid_.FixedCols();
            QPalette::ColorRole textRole = QPalette::Text;
            if (fixed) {
                painter.fillRect(cell, colors.color(QPalette::Button));
                // A raised edge: light above and left, dark below and right.
                painter.fillRect(QRect(x, y, kColWidth, 1), colors.color(QPalette::Light));
                painter.fillRect(QRect(x, y, 1, kRowHeight), colors.color(QPalette::Light));
                painter.fillRect(QRect(x, y + kRowHeight - 1, kColWidth, 1), colors.color(QPalette::Dark));
                painter.fillRect(QRect(x + kColWidth - 1, y, 1, kRowHeight), colors.color(QPalette::Dark));
                textRole = QPalette::ButtonText;
            } else if (selected) {
                painter.fillRect(cell, colors.color(QPalette::Highlight));
                textRole = QPalette::HighlightedText;
            }
            // Grid lines, as rectangles, right of and below the cell.
            const QColor line = colors.color(fixed ? QPalette::Dark : QPalette::Mid);
            painter.fillRect(QRect(x + kColWidth, y, kLine, kRowPitch), line);
            painter.fillRect(QRect(x, y + kRowHeight, kColPitch, kLine), line);

            painter.setPen(colors.color(textRole));
            painter.drawText(cell.adjusted(kTextInset, kTextInset, 0, 0),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, cellText(grid_, col, row));
        }
    };

    for (std::int32_t row = 0; row < grid_.FixedRows(); ++row)
        paintRow(row);
    for (std::int32_t row = grid_.TopRow(); row < grid_.RowCount() && rowTop(row) < deviceHeight; ++row)
        paintRow(row);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const int top = rowTop(std::max(selection.top, grid_.TopRow()));
        const int bottom = rowTop(selection.bottom) + kRowHeight;
        if (bottom > top) {
            focus.rect = QRect(0, top, grid_.ColCount() * kColPitch - kLine, bottom - top);
            focus.backgroundColor = colors.color(QPalette::Highlight);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void StringGridWidget::paintEvent(QPaintEvent* event)
{
    paintPending_ = false;
    QPainter painter(viewport());
    const qreal r = ratio();
    painter.scale(1 / r, 1 / r);
    const QRect logical = event->rect();
    const QRect device(static_cast<int>(std::floor(logical.left() * r)),
        static_cast<int>(std::floor(logical.top() * r)), static_cast<int>(std::ceil(logical.width() * r)),
        static_cast<int>(std::ceil(logical.height() * r)));
    paintCells(painter, device);
}

void StringGridWidget::feedGeometry()
{
    grid_.setClientHeight(static_cast<std::int32_t>(std::lround(viewport()->height() * ratio())));
    syncScrollBar();
}

void StringGridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    feedGeometry();
}

void StringGridWidget::syncScrollBar()
{
    syncingScrollBar_ = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(grid_.FixedRows(), grid_.maxTopRow());
    bar->setPageStep(grid_.VisibleRowCount());
    bar->setSingleStep(1);
    bar->setValue(grid_.TopRow());
    syncingScrollBar_ = false;
}

void StringGridWidget::scrollContentsBy(int, int)
{
    if (!syncingScrollBar_)
        grid_.setTopRow(verticalScrollBar()->value());
}

void StringGridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const std::int32_t row = rowAt(event->position().toPoint().y());
    if (row < grid_.FixedRows())
        return; // the header, or below the last row: focus only
    grid_.mouseSelect(row, event->modifiers().testFlag(Qt::ShiftModifier));
    dragging_ = true;
}

void StringGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const int y = event->position().toPoint().y();
    std::int32_t row = rowAt(y);
    if (row < 0)
        row = y < 0 ? grid_.TopRow() : grid_.RowCount() - 1;
    grid_.mouseDragTo(std::max(row, grid_.TopRow()));
}

void StringGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void StringGridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const std::int32_t row = grid_.Row();
    std::int32_t target = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        target = row - 1;
        break;
    case Qt::Key_Down:
        target = row + 1;
        break;
    case Qt::Key_PageUp:
        target = row - grid_.VisibleRowCount();
        break;
    case Qt::Key_PageDown:
        target = row + grid_.VisibleRowCount();
        break;
    case Qt::Key_Home:
        target = grid_.FixedRows();
        break;
    case Qt::Key_End:
        target = grid_.RowCount() - 1;
        break;
    default:
        event->ignore();
        return;
    }
    grid_.keyMoveTo(target, extend);
}

void StringGridWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void StringGridWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void StringGridWidget::markDirty(const QRect& rect)
{
    paintPending_ = true;
    viewport()->update(rect);
}

void StringGridWidget::invalidateCell(std::int32_t col, std::int32_t row)
{
    const QRect rows = rowsRect(row, row);
    const qreal r = ratio();
    const int left = static_cast<int>(std::floor(col * kColPitch / r));
    const int right = static_cast<int>(std::ceil((col + 1) * kColPitch / r));
    markDirty(QRect(left, rows.top(), right - left, rows.height()));
}

void StringGridWidget::invalidateRows(std::int32_t first, std::int32_t last)
{
    markDirty(rowsRect(first, last));
}

void StringGridWidget::invalidateAll()
{
    markDirty(viewport()->rect());
}

void StringGridWidget::paintPending()
{
    if (paintPending_ && isVisible())
        viewport()->repaint();
}

void StringGridWidget::topRowChanged()
{
    syncScrollBar();
    markDirty(viewport()->rect());
}

void StringGridWidget::visibleChanged()
{
    setVisible(grid_.Visible());
}

} // namespace shuntline::ui
