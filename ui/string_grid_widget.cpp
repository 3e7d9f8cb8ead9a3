#include "ui/string_grid_widget.h"

#include "grid/row_text.h"

#include "ui/grid_accessible.h"
#include "ui/held_accessibility_events.h"
#include "ui/layout.h"
#include "ui/picture_scroll_bar.h"
#include "ui/text.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

namespace shuntline::ui {

namespace {

using grid::TStringGrid;

constexpr int kRowHeight = GridPainter::kRowHeight;
constexpr int kRowPitch = GridPainter::kRowPitch;

// A row every 50 ms while a drag holds the pointer past the rows in view, as item views do.
constexpr int kAutoScrollInterval = 50;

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
    // Ctrl+C, as in every list and table: the selected rows, as spreadsheets paste them.
    copyAction_ = new QAction(QStringLiteral("Copy"), this);
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, this, &StringGridWidget::copySelectedRows);
    addAction(copyAction_);
    grid_->attachView(*this);
    syncScrollBar();
}

void StringGridWidget::copySelectedRows() const
{
    QGuiApplication::clipboard()->setText(toQString(grid::tabSeparatedRows(*grid_, grid_->Selection())));
}

void StringGridWidget::setColumnWidth(int width)
{
    if (width == painter_.columnWidth())
        return;
    painter_.setColumnWidth(width);
    viewport()->update();
}

int StringGridWidget::headerWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (std::int32_t row = 0; row < grid_->FixedRows(); ++row)
        for (std::int32_t col = 0; col < grid_->ColCount(); ++col)
            widest = std::max(widest, metrics.horizontalAdvance(toQString(grid_->Cells(col, row))));
    return widest + 2 * GridPainter::kTextInset;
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
    return GridPainter::rowTop(*grid_, row);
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

void StringGridWidget::paintEvent(QPaintEvent* event)
{
    scheduled_ = Scheduled::Nothing;
    QPainter painter(viewport());
    painter_.paint(painter, *grid_, *this, hasFocus(), event->rect());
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

void StringGridWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        emit menuRequested(event->globalPos());
        return;
    }
    // From the keyboard: beside the current row, where the user's eyes are.
    const QRect cell = cellRect(grid_->Col(), grid_->Row());
    const QPoint at = cell.isEmpty() ? viewport()->rect().topLeft() : cell.bottomLeft();
    emit menuRequested(viewport()->mapToGlobal(at));
}

void StringGridWidget::keyPressEvent(QKeyEvent* event)
{
    // The Menu key and Shift+F10 open the menu, wherever the key comes from.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        contextMenuEvent(&menu);
        return;
    }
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
    // The cell with its lines, on whichever side they stand.
    const int left = painter_.cellStart(col, {viewport()->width(), layoutDirection()});
    scheduleRepaint(QRect(left - GridPainter::kLine, rowTop(row), colPitch() + GridPainter::kLine, kRowPitch));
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
    const int left = painter_.cellStart(col, {viewport()->width(), layoutDirection()});
    return QRect(left, rowTop(row), columnWidth(), kRowHeight).intersected(viewport()->rect());
}

} // namespace shuntline::ui
