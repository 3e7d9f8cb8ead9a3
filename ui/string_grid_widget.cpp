#include "ui/string_grid_widget.h"

#include "ui/grid_accessible.h"
#include "ui/held_accessibility_events.h"
#include "ui/layout.h"
#include "ui/picture_scroll_bar.h"
#include "ui/text.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace shuntline::ui {

namespace {

using grid::TStringGrid;

constexpr int kRowHeight = TStringGrid::DefaultRowHeight();
constexpr int kLine = TStringGrid::GridLineWidth();
constexpr int kRowPitch = kRowHeight + kLine;
// Cell texts start this far right of and below the cell's corner.
constexpr int kTextInset = 2;

// A row every 50 ms while a drag holds the pointer past the rows in view, as item views do.
constexpr int kAutoScrollInterval = 50;

// Twenty rows, each plain and selected, and room to spare: about 32 KB each.
constexpr std::size_t kRowPictureLimit = 64;

} // namespace

StringGridWidget::StringGridWidget(TStringGrid& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(&grid)
{
    // The grid's border: a sunken edge two pixels wide.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kGridBorder);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dragging the scroll box scrolls the grid when the box is released.
    verticalScrollBar()->setTracking(false);
    // The timed series scroll the grid hundreds of times between the same two places.
    setVerticalScrollBar(new PictureScrollBar(Qt::Vertical, this));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Before anything asks for the widget's accessible interface, so that ours is the one made.
    installGridAccessibility();
    setAccessibleName(QStringLiteral("Demonstration grid"));
    grid_->attachView(*this);
    syncScrollBar();
}

void StringGridWidget::setColumnWidth(int width)
{
    if (width == colWidth_)
        return;
    colWidth_ = width;
    rowPictures_.clear();
    viewport()->update();
}

int StringGridWidget::headerWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (std::int32_t row = 0; row < grid_->FixedRows(); ++row)
        for (std::int32_t col = 0; col < grid_->ColCount(); ++col)
            widest = std::max(widest, metrics.horizontalAdvance(toQString(grid_->Cells(col, row))));
    return widest + 2 * kTextInset;
}

int StringGridWidget::widthShowingEveryColumn() const
{
    return 2 * frameWidth() + grid_->ColCount() * colPitch() + verticalScrollBar()->sizeHint().width();
}

StringGridWidget::~StringGridWidget()
{
    grid_->detachView(*this);
}

int StringGridWidget::rowTop(std::int32_t row) const
{
    if (row < grid_->FixedRows())
        return row * kRowPitch;
    return grid_->FixedRows() * kRowPitch + (row - grid_->TopRow()) * kRowPitch;
}

std::int32_t StringGridWidget::rowAt(int y) const
{
    if (y < 0)
        return -1;
    const int fixedHeight = grid_->FixedRows() * kRowPitch;
    const std::int32_t row = y < fixedHeight ? y / kRowPitch : grid_->TopRow() + (y - fixedHeight) / kRowPitch;
    return row < grid_->RowCount() ? row : -1;
}

QRect StringGridWidget::rowsRect(std::int32_t first, std::int32_t last) const
{
    const int top = rowTop(first);
    return {0, top, viewport()->width(), rowTop(last) + kRowPitch - top};
}

StringGridWidget::RowLook StringGridWidget::rowLook(std::int32_t row) const
{
    if (row < grid_->FixedRows())
        return RowLook::Header;
    return grid_->Selection().contains(row) ? RowLook::Selected : RowLook::Plain;
}

const QImage* StringGridWidget::rowPicture(std::int32_t row, const QFont& font) const
{
    // The key is everything the picture shows: how the row looks and its texts.
    std::string& key = rowKey_;
    key.assign(1, static_cast<char>(rowLook(row)));
    for (std::int32_t col = 0; col < grid_->ColCount(); ++col) {
        const std::string_view text = grid_->Cells(col, row);
        const auto length = static_cast<std::uint32_t>(text.size());
        key.append(reinterpret_cast<const char*>(&length), sizeof length);
        key.append(text);
    }
    const auto found = rowPictures_.find(key);
    if (found == rowPictures_.end()) {
        if (rowPictures_.size() >= kRowPictureLimit)
            rowPictures_.clear();
        rowPictures_.emplace(key, QImage());
        return nullptr;
    }
    if (!found->second.isNull())
        return &found->second;

    const qreal ratio = devicePixelRatioF();
    QImage picture(QSize(grid_->ColCount() * colPitch(), kRowPitch) * static_cast<int>(ratio), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setFont(font);
    paintRow(painter, row, 0);
    painter.end();
    found->second = std::move(picture);
    return &found->second;
}

namespace {

// Where the grid's lines and edges fall in device pixels. A logical pixel of line becomes the same
// whole number of device pixels everywhere, at the end of each column's and row's pitch, and
// every edge lies on a device pixel: at a fractional pixel ratio the fills between take up the
// difference. At a whole ratio this is the logical geometry itself.
class DevicePixels {
public:
    explicit DevicePixels(const QPainter& painter)
        : ratio_(painter.device()->devicePixelRatioF())
        , dx_(painter.deviceTransform().dx())
        , dy_(painter.deviceTransform().dy())
        , line_(std::max(1.0, std::round(ratio_)) / ratio_)
    {}
    // The nearest logical position on a device pixel, across and down.
    [[nodiscard]] qreal x(int logical) const { return (std::round(logical * ratio_ + dx_) - dx_) / ratio_; }
    [[nodiscard]] qreal y(int logical) const { return (std::round(logical * ratio_ + dy_) - dy_) / ratio_; }
    // A logical pixel of line, in logical units.
    [[nodiscard]] qreal line() const { return line_; }
    // From one snapped position to another.
    [[nodiscard]] static QRectF between(qreal left, qreal top, qreal right, qreal bottom)
    {
        return {QPointF(left, top), QPointF(right, bottom)};
    }

private:
    qreal ratio_;
    qreal dx_;
    qreal dy_;
    qreal line_;
};

} // namespace

void StringGridWidget::paintRow(QPainter& painter, std::int32_t row, int y) const
{
    const QPalette& colors = palette();
    const RowLook look = rowLook(row);
    const DevicePixels device(painter);
    const qreal top = device.y(y);
    const qreal next = device.y(y + kRowPitch);
    const qreal lineTop = next - device.line();
    const qreal right = device.x(grid_->ColCount() * colPitch());
    const auto columnLeft = [&](std::int32_t col) { return device.x(col * colPitch()); };
    if (look == RowLook::Header) {
        const qreal l = device.line();
        for (std::int32_t col = 0; col < grid_->ColCount(); ++col) {
            // A raised edge: light above and left, dark below and right.
            const qreal left = columnLeft(col);
            const qreal end = columnLeft(col + 1) - l;
            painter.fillRect(DevicePixels::between(left, top, end, lineTop), colors.color(QPalette::Button));
            painter.fillRect(DevicePixels::between(left, top, end, top + l), colors.color(QPalette::Light));
            painter.fillRect(DevicePixels::between(left, top, left + l, lineTop), colors.color(QPalette::Light));
            painter.fillRect(DevicePixels::between(left, lineTop - l, end, lineTop), colors.color(QPalette::Dark));
            painter.fillRect(DevicePixels::between(end - l, top, end, lineTop), colors.color(QPalette::Dark));
        }
    } else {
        painter.fillRect(DevicePixels::between(0, top, right, lineTop),
            colors.color(look == RowLook::Selected ? QPalette::Highlight : QPalette::Base));
    }
    // Lines right of and below each cell.
    const QColor& line = colors.color(look == RowLook::Header ? QPalette::Dark : QPalette::Mid);
    for (std::int32_t col = 0; col < grid_->ColCount(); ++col) {
        const qreal end = columnLeft(col + 1);
        painter.fillRect(DevicePixels::between(end - device.line(), top, end, next), line);
    }
    painter.fillRect(DevicePixels::between(0, lineTop, right, next), line);

    for (std::int32_t col = 0; col < grid_->ColCount(); ++col) {
        const std::string_view text = grid_->Cells(col, row);
        if (text.empty())
            continue;
        QPalette::ColorRole role = look == RowLook::Selected ? QPalette::HighlightedText : QPalette::Text;
        if (look == RowLook::Header || col < grid_->FixedCols())
            role = QPalette::ButtonText;
        painter.setPen(colors.color(role));
        // Clipped to the cell, as a text wider than its cell must be.
        const QRect cell(col * colPitch(), y, colWidth_, kRowHeight);
        painter.drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            toQString(text));
    }
}

void StringGridWidget::paintCells(QPainter& painter, const QRect& rect) const
{
    const QFont& font = this->font();
    // Row pictures belong to one font, one set of colours and one pixel ratio.
    const qreal ratio = devicePixelRatioF();
    if (font != cachedFont_ || palette().cacheKey() != cachedPalette_ || ratio != cachedRatio_) {
        rowPictures_.clear();
        cachedFont_ = font;
        cachedPalette_ = palette().cacheKey();
        cachedRatio_ = ratio;
    }
    // A picture meets the screen pixel for pixel only at a whole ratio; between, rows are
    // painted as they are, so that nothing is resampled.
    const bool pictures = ratio == std::floor(ratio);

    // Each row on screen that meets the rectangle, then what lies beyond the rows and columns.
    painter.setFont(font);
    int bottom = 0;
    auto paint = [&](std::int32_t row) {
        const int y = rowTop(row);
        bottom = y + kRowPitch;
        if (bottom <= rect.top() || y > rect.bottom())
            return;
        if (const QImage* picture = pictures ? rowPicture(row, font) : nullptr)
            painter.drawImage(QPoint(0, y), *picture);
        else
            paintRow(painter, row, y);
    };
    for (std::int32_t row = 0; row < grid_->FixedRows(); ++row)
        paint(row);
    for (std::int32_t row = grid_->TopRow(); row < grid_->RowCount() && rowTop(row) <= rect.bottom(); ++row)
        paint(row);

    // Beyond the last column and below the last row: the window colour, from where the lines end.
    const QColor& base = palette().color(QPalette::Base);
    const DevicePixels device(painter);
    const qreal right = device.x(grid_->ColCount() * colPitch());
    const qreal below = device.y(bottom);
    if (rect.right() >= right)
        painter.fillRect(DevicePixels::between(right, rect.top(), rect.right() + 1, rect.bottom() + 1), base);
    if (rect.bottom() >= below)
        painter.fillRect(DevicePixels::between(rect.left(), below, rect.right() + 1, rect.bottom() + 1), base);

    if (hasFocus())
        paintFocusRect(painter);
}

void StringGridWidget::paintFocusRect(QPainter& painter) const
{
    // Around the selection's rows in view, in the style's look.
    const grid::RowSpan selection = grid_->Selection();
    const int top = rowTop(std::max(selection.top, grid_->TopRow()));
    const int bottom = rowTop(selection.bottom) + kRowHeight;
    if (bottom <= top)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(0, top, grid_->ColCount() * colPitch() - kLine, bottom - top);
    option.backgroundColor = palette().color(QPalette::Highlight);
    // Styles that keep the frame for focus moved by a key are told so: the grid shows it however
    // the focus came.
    option.state |= QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

bool StringGridWidget::event(QEvent* event)
{
    // The border is the frame's to paint, except at a fractional pixel ratio, where the style's
    // lines fall between device pixels and come out of unequal widths.
    const qreal ratio = devicePixelRatioF();
    if (event->type() == QEvent::Paint && ratio != std::floor(ratio)) {
        QPainter painter(this);
        paintBorder(painter);
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void StringGridWidget::paintBorder(QPainter& painter) const
{
    // As the style draws a sunken panel: dark above and left, light below and right, with what
    // lies between the border and the viewport in the viewport's colour. The border is as many
    // whole device pixels on every side as fit on the narrowest.
    const DevicePixels device(painter);
    const qreal left = device.x(0);
    const qreal top = device.y(0);
    const qreal right = device.x(width());
    const qreal bottom = device.y(height());
    const qreal ratio = devicePixelRatioF();
    const qreal border = std::floor(frameWidth() * ratio) / ratio;
    const QRectF outer = DevicePixels::between(left, top, right, bottom);
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    painter.fillRect(inner, palette().color(QPalette::Base));
    painter.fillRect(DevicePixels::between(left, top, right, top + border), palette().color(QPalette::Dark));
    painter.fillRect(DevicePixels::between(left, top, left + border, bottom), palette().color(QPalette::Dark));
    painter.fillRect(
        DevicePixels::between(left + border, bottom - border, right, bottom), palette().color(QPalette::Light));
    painter.fillRect(
        DevicePixels::between(right - border, top + border, right, bottom), palette().color(QPalette::Light));
}

void StringGridWidget::paintEvent(QPaintEvent* event)
{
    scheduled_ = Scheduled::Nothing;
    QPainter painter(viewport());
    paintCells(painter, event->rect());
}

void StringGridWidget::feedGeometry()
{
    grid_->setClientHeight(viewport()->height());
    syncScrollBar();
}

void StringGridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    feedGeometry();
}

void StringGridWidget::syncScrollBar()
{
    // The bar follows the grid here; its own changes must not scroll the grid back.
    const QScopedValueRollback<bool> syncing(syncingScrollBar_, true);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(grid_->FixedRows(), grid_->maxTopRow());
    bar->setPageStep(grid_->VisibleRowCount());
    bar->setSingleStep(1);
    // While the grid's events are held back, only the box moves: the bar tells assistive
    // technology of every change of its value, and its value catches up as the hold's outcome
    // is told.
    if (HeldAccessibilityEvents::held(this))
        bar->setSliderPosition(grid_->TopRow());
    else
        bar->setValue(grid_->TopRow());
}

void StringGridWidget::scrollContentsBy(int, int)
{
    if (!syncingScrollBar_)
        grid_->setTopRow(verticalScrollBar()->value());
}

void StringGridWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const std::int32_t row = rowAt(event->position().toPoint().y());
    if (row < grid_->FixedRows())
        return; // the header, or below the last row: focus only
    grid_->mouseSelect(row, event->modifiers().testFlag(Qt::ShiftModifier));
    dragging_ = true;
}

void StringGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    dragY_ = event->position().toPoint().y();
    if (dragDirection() == 0) {
        autoScroll_.stop();
        if (const std::int32_t row = rowAt(dragY_); row >= grid_->TopRow())
            grid_->mouseDragTo(row);
        return;
    }
    // Past the rows in view: the grid scrolls toward the pointer, a row at a time.
    if (!autoScroll_.isActive()) {
        autoScroll_.start(kAutoScrollInterval, this);
        autoScrollStep();
    }
}

void StringGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        autoScroll_.stop();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

int StringGridWidget::dragDirection() const
{
    const int dataTop = grid_->FixedRows() * kRowPitch;
    if (dragY_ < dataTop)
        return -1;
    return dragY_ >= dataTop + grid_->VisibleRowCount() * kRowPitch ? 1 : 0;
}

void StringGridWidget::autoScrollStep()
{
    const int direction = dragDirection();
    if (!dragging_ || direction == 0) {
        autoScroll_.stop();
        return;
    }
    grid_->setTopRow(grid_->TopRow() + direction);
    // The selection reaches the row in view nearest the pointer.
    grid_->mouseDragTo(direction < 0 ? grid_->TopRow() : grid_->TopRow() + grid_->VisibleRowCount() - 1);
}

void StringGridWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == autoScroll_.timerId())
        autoScrollStep();
    else
        QAbstractScrollArea::timerEvent(event);
}

void StringGridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const std::int32_t row = grid_->Row();
    std::int32_t target = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        target = row - 1;
        break;
    case Qt::Key_Down:
        target = row + 1;
        break;
    case Qt::Key_PageUp:
        target = row - grid_->VisibleRowCount();
        break;
    case Qt::Key_PageDown:
        target = row + grid_->VisibleRowCount();
        break;
    case Qt::Key_Home:
        target = grid_->FixedRows();
        break;
    case Qt::Key_End:
        target = grid_->RowCount() - 1;
        break;
    default:
        event->ignore();
        return;
    }
    grid_->keyMoveTo(target, extend);
}

void StringGridWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Qt tells of the table's focus after this handler; the current cell's goes out after it, so
    // that a screen reader ends on the row it is in.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QAccessibleInterface* table = shownTable())
                tellFocus(table);
        },
        Qt::QueuedConnection);
}

void StringGridWidget::announceState()
{
    if (grid_->Visible())
        syncScrollBar();
    if (QAccessibleInterface* table = shownTable()) {
        tellSelection(table);
        tellFocus(table);
    }
}

QAccessibleInterface* StringGridWidget::shownTable()
{
    // Nothing is said of a grid that is not shown, or while its events are held back.
    if (!QAccessible::isActive() || !isVisible() || HeldAccessibilityEvents::held(this))
        return nullptr;
    return QAccessible::queryAccessibleInterface(this);
}

void StringGridWidget::tellFocus(QAccessibleInterface* table) const
{
    if (!hasFocus())
        return;
    if (QAccessibleInterface* current = currentCell(table)) {
        QAccessibleEvent focus(current, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void StringGridWidget::tellSelection(QAccessibleInterface* table) const
{
    // Once for the whole selection, by its current cell, never once for each of its cells.
    if (QAccessibleInterface* current = currentCell(table)) {
        QAccessibleEvent selection(current, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
    }
    QAccessibleEvent within(table, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&within);
}

QAccessibleInterface* StringGridWidget::currentCell(QAccessibleInterface* table) const
{
    // The table's rows are the data rows, numbered from 0.
    QAccessibleTableInterface* rows = table->tableInterface();
    return rows ? rows->cellAt(grid_->Row() - grid_->FixedRows(), grid_->Col()) : nullptr;
}

void StringGridWidget::focusOutEvent(QFocusEvent* event)
{
    dragging_ = false;
    autoScroll_.stop();
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void StringGridWidget::scheduleRepaint(const QRect& rect)
{
    if (scheduled_ == Scheduled::Whole)
        return;
    scheduled_ = Scheduled::Part;
    viewport()->update(rect);
}

void StringGridWidget::scheduleWholeRepaint()
{
    if (scheduled_ == Scheduled::Whole)
        return;
    scheduled_ = Scheduled::Whole;
    viewport()->update();
}

void StringGridWidget::cellChanged(std::int32_t col, std::int32_t row)
{
    scheduleRepaint(QRect(col * colPitch(), rowTop(row), colPitch(), kRowPitch));
}

void StringGridWidget::cellsChanged()
{
    scheduleWholeRepaint();
}

void StringGridWidget::selectionChanged(const grid::SelectionChange& change)
{
    scheduleRepaint(rowsRect(change.before.top, change.before.bottom));
    scheduleRepaint(rowsRect(change.after.top, change.after.bottom));
    if (QAccessibleInterface* table = shownTable()) {
        if (change.before != change.after)
            tellSelection(table);
        tellFocus(table);
    }
}

void StringGridWidget::scrolled()
{
    // A hidden grid's bar is brought up to date once, as the grid is shown again: a hidden
    // timed run scrolls hundreds of times.
    if (grid_->Visible())
        syncScrollBar();
    scheduleWholeRepaint();
}

void StringGridWidget::visibilityChanged()
{
    if (grid_->Visible())
        syncScrollBar();
    setVisible(grid_->Visible());
}

void StringGridWidget::gridDestroyed() noexcept
{
    // As Qt's views do when their model goes: an empty grid of the widget's own takes its place.
    grid_ = &empty_;
    empty_.setClientHeight(viewport()->height());
    syncScrollBar();
    scheduleWholeRepaint();
}

void StringGridWidget::showChangesNow()
{
    if (scheduled_ != Scheduled::Nothing && isVisible())
        viewport()->repaint();
}

QRect StringGridWidget::cellRect(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || col >= grid_->ColCount() || row < 0 || row >= grid_->RowCount()
        || (row >= grid_->FixedRows() && row < grid_->TopRow()))
        return {};
    return QRect(col * colPitch(), rowTop(row), colWidth_, kRowHeight).intersected(viewport()->rect());
}

} // namespace shuntline::ui
