#include "ui/string_grid_widget.h"

#include "ui/grid_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <cmath>
#include <vector>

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

constexpr std::size_t kTextCacheLimit = 4096;
// Twenty rows, each plain and selected, and room to spare: about 32 KB each.
constexpr std::size_t kRowPictureLimit = 64;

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
    // Before anything asks for the widget's accessible interface, so that ours is the one made.
    installGridAccessibility();
    setAccessibleName(QStringLiteral("Demonstration grid"));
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

const QStaticText& StringGridWidget::laidOut(std::string_view text, const QFont& font) const
{
    if (const auto found = textCache_.find(text); found != textCache_.end())
        return found->second;
    // Texts written into cells are not bounded in number; the demo's are a hundred.
    if (textCache_.size() >= kTextCacheLimit)
        textCache_.clear();
    QStaticText laid(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return textCache_.emplace(std::string(text), std::move(laid)).first->second;
}

StringGridWidget::RowLook StringGridWidget::rowLook(std::int32_t row) const
{
    if (row < grid_.FixedRows())
        return RowLook::Header;
    const grid::RowSpan selection = grid_.Selection();
    return row >= selection.top && row <= selection.bottom ? RowLook::Selected : RowLook::Plain;
}

const QImage& StringGridWidget::rowPicture(std::int32_t row, const QFont& font) const
{
    // The key is everything the picture shows: how the row looks and its texts.
    std::string& key = rowKey_;
    key.assign(1, static_cast<char>(rowLook(row)));
    for (std::int32_t col = 0; col < grid_.ColCount(); ++col) {
        const std::string_view text = grid_.Cells(col, row);
        const auto length = static_cast<std::uint32_t>(text.size());
        key.append(reinterpret_cast<const char*>(&length), sizeof length);
        key.append(text);
    }
    if (const auto found = rowPictures_.find(key); found != rowPictures_.end())
        return found->second;
    if (rowPictures_.size() >= kRowPictureLimit)
        rowPictures_.clear();

    QImage picture(grid_.ColCount() * kColPitch, kRowPitch, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setFont(font);
    paintRow(painter, row, 0);
    painter.end();
    return rowPictures_.emplace(key, std::move(picture)).first->second;
}

void StringGridWidget::paintRow(QPainter& painter, std::int32_t row, int y) const
{
    const QPalette& colors = palette();
    const RowLook look = rowLook(row);
    const int width = grid_.ColCount() * kColPitch;
    if (look == RowLook::Header) {
        for (std::int32_t col = 0; col < grid_.ColCount(); ++col) {
            // A raised edge: light above and left, dark below and right.
            const int x = col * kColPitch;
            painter.fillRect(QRect(x, y, kColWidth, kRowHeight), colors.color(QPalette::Button));
            painter.fillRect(QRect(x, y, kColWidth, 1), colors.color(QPalette::Light));
            painter.fillRect(QRect(x, y, 1, kRowHeight), colors.color(QPalette::Light));
            painter.fillRect(QRect(x, y + kRowHeight - 1, kColWidth, 1), colors.color(QPalette::Dark));
            painter.fillRect(QRect(x + kColWidth - 1, y, 1, kRowHeight), colors.color(QPalette::Dark));
        }
    } else {
        painter.fillRect(QRect(0, y, width, kRowHeight),
            colors.color(look == RowLook::Selected ? QPalette::Highlight : QPalette::Base));
    }
    // Lines as rectangles, right of and below each cell.
    const QColor& line = colors.color(look == RowLook::Header ? QPalette::Dark : QPalette::Mid);
    for (std::int32_t col = 0; col < grid_.ColCount(); ++col)
        painter.fillRect(QRect(col * kColPitch + kColWidth, y, kLine, kRowPitch), line);
    painter.fillRect(QRect(0, y + kRowHeight, width, kLine), line);

    for (std::int32_t col = 0; col < grid_.ColCount(); ++col) {
        const std::string_view text = grid_.Cells(col, row);
        if (text.empty())
            continue;
        QPalette::ColorRole role = look == RowLook::Selected ? QPalette::HighlightedText : QPalette::Text;
        if (look == RowLook::Header || col < grid_.FixedCols())
            role = QPalette::ButtonText;
        painter.setPen(colors.color(role));
        const QStaticText& laid = laidOut(text, painter.font());
        const QRect cell(col * kColPitch, y, kColWidth, kRowHeight);
        const QPoint at = cell.topLeft() + QPoint(kTextInset, kTextInset);
        // Only a text that does not fit needs the cost of a clip.
        const QSizeF size = laid.size();
        if (at.x() + size.width() > cell.right() + 1 || at.y() + size.height() > cell.bottom() + 1) {
            painter.save();
            painter.setClipRect(cell, Qt::IntersectClip);
            painter.drawStaticText(at, laid);
            painter.restore();
        } else {
            painter.drawStaticText(at, laid);
        }
    }
}

void StringGridWidget::paintCells(QPainter& painter, const QRect& deviceRect) const
{
    QFont font = this->font();
    if (ratio() != 1.0 && font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * ratio()));
    // Laid-out texts and row pictures belong to one font and one set of colours.
    if (font != cachedFont_ || palette().cacheKey() != cachedPalette_) {
        textCache_.clear();
        rowPictures_.clear();
        cachedFont_ = font;
        cachedPalette_ = palette().cacheKey();
    }

    // Each row on screen that meets the dirty rectangle is one picture, drawn once per look.
    int bottom = 0;
    auto paint = [&](std::int32_t row) {
        const int y = rowTop(row);
        bottom = y + kRowPitch;
        if (bottom > deviceRect.top() && y <= deviceRect.bottom())
            painter.drawImage(QPoint(0, y), rowPicture(row, font));
    };
    for (std::int32_t row = 0; row < grid_.FixedRows(); ++row)
        paint(row);
    for (std::int32_t row = grid_.TopRow(); row < grid_.RowCount() && rowTop(row) <= deviceRect.bottom(); ++row)
        paint(row);

    // Beyond the last column and below the last row: the window colour.
    const QColor& base = palette().color(QPalette::Base);
    const int right = grid_.ColCount() * kColPitch;
    if (deviceRect.right() >= right)
        painter.fillRect(QRect(right, deviceRect.top(), deviceRect.right() + 1 - right, deviceRect.height()), base);
    if (deviceRect.bottom() >= bottom)
        painter.fillRect(QRect(deviceRect.left(), bottom, deviceRect.width(), deviceRect.bottom() + 1 - bottom), base);

    if (hasFocus()) {
        const grid::RowSpan selection = grid_.Selection();
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const int top = rowTop(std::max(selection.top, grid_.TopRow()));
        const int end = rowTop(selection.bottom) + kRowHeight;
        if (end > top) {
            focus.rect = QRect(0, top, grid_.ColCount() * kColPitch - kLine, end - top);
            focus.backgroundColor = palette().color(QPalette::Highlight);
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
    announceGridFocus(this);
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

void StringGridWidget::selectionChanged()
{
    announceGridFocus(this);
}

void StringGridWidget::visibleChanged()
{
    setVisible(grid_.Visible());
}

QRect StringGridWidget::cellRect(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || col >= grid_.ColCount() || row < 0 || row >= grid_.RowCount()
        || (row >= grid_.FixedRows() && row < grid_.TopRow()))
        return {};
    const qreal r = ratio();
    const int left = static_cast<int>(std::floor(col * kColPitch / r));
    const int top = static_cast<int>(std::floor(rowTop(row) / r));
    const QRect cell(
        left, top, static_cast<int>(std::ceil(kColWidth / r)), static_cast<int>(std::ceil(kRowHeight / r)));
    return cell.intersected(viewport()->rect());
}

} // namespace shuntline::ui
