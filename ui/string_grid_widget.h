#pragma once

// Shows a TStringGrid, painted by GridPainter, and turns the user's mouse and keys into its
// selection calls. The model keeps all state and says what changed; this widget turns the changes
// into updates that Qt paints when it next asks, and paints at once only when the model must show
// its changes before it scrolls.

#include "grid/grid_view.h"
#include "grid/string_grid.h"
#include "ui/grid_painter.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

class QAccessibleInterface;
class QAction;

namespace shuntline::ui {

class StringGridWidget final : public QAbstractScrollArea, private grid::GridView {
    Q_OBJECT
public:
    // Shows the grid until the grid or the widget goes; after the grid, an empty one.
    StringGridWidget(grid::TStringGrid& grid, QWidget* parent);
    ~StringGridWidget() override;
    StringGridWidget(const StringGridWidget&) = delete;
    StringGridWidget& operator=(const StringGridWidget&) = delete;

    [[nodiscard]] const grid::TStringGrid& model() const { return *grid_; }
    [[nodiscard]] grid::TStringGrid& model() { return *grid_; }
    // Rows keep their height, so the page depends on the screen; columns are as wide as the
    // window makes them.
    void setColumnWidth(int width);
    [[nodiscard]] int columnWidth() const { return painter_.columnWidth(); }
    // What the widest text of the fixed rows needs: its width and the indent on both sides.
    [[nodiscard]] int headerWidth() const;
    // How wide the widget must be to show every column whole beside its scroll bar.
    [[nodiscard]] int widthShowingEveryColumn() const;
    // Tells assistive technology of the selection, the focus cell and the scroll bar's value once,
    // as they now are, after changes that were held back.
    void announceState();
    // The selected rows on the clipboard, one line each, their cells separated by tabs (Ctrl+C).
    void copySelectedRows() const;
    [[nodiscard]] QAction* copyAction() const { return copyAction_; }
signals:
    // The user asked for the grid's menu: a right-click, the Menu key or Shift+F10. Where it
    // should open, on the screen: at the pointer, or beside the current row.
    void menuRequested(const QPoint& globalPosition);

public:
    // The data or header row under a viewport position, or -1 below the last row.
    [[nodiscard]] std::int32_t rowAt(int y) const;
    // Where a cell stands on the viewport; empty when it is scrolled away.
    [[nodiscard]] QRect cellRect(std::int32_t col, std::int32_t row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // GridView
    void cellChanged(std::int32_t col, std::int32_t row) override;
    void cellsChanged() override;
    void selectionChanged(const grid::SelectionChange& change) override;
    void scrolled() override;
    void visibilityChanged() override;
    void showChangesNow() override;
    void gridDestroyed() noexcept override;

    [[nodiscard]] int colPitch() const { return painter_.colPitch(); }
    // The top of a row on the viewport; fixed rows first, then rows from TopRow.
    [[nodiscard]] int rowTop(std::int32_t row) const;
    [[nodiscard]] QRect rowsRect(std::int32_t first, std::int32_t last) const;
    // While dragging: -1 above the data rows, 1 below the last fully visible one, else 0.
    [[nodiscard]] int dragDirection() const;
    void autoScrollStep();
    // Ask Qt to repaint part or all of the viewport when it next paints.
    void scheduleRepaint(const QRect& rect);
    void scheduleWholeRepaint();
    void syncScrollBar();
    void feedGeometry();
    // What assistive technology is told, in proportion to what changed: the table's interface
    // where the grid is shown and its events are not held back, else null.
    [[nodiscard]] QAccessibleInterface* shownTable();
    // Where the focus cell is, where the grid has the focus.
    void tellFocus(QAccessibleInterface* table) const;
    // That the selection changed, once.
    void tellSelection(QAccessibleInterface* table) const;
    [[nodiscard]] QAccessibleInterface* currentCell(QAccessibleInterface* table) const;

    grid::TStringGrid* grid_;
    // What the widget shows once its grid has gone: one empty cell.
    grid::TStringGrid empty_{{.colCount = 1, .rowCount = 1, .fixedCols = 0, .fixedRows = 0}};
    GridPainter painter_;
    QBasicTimer autoScroll_;
    int dragY_ = 0; // the pointer's last position during a drag
    bool dragging_ = false;
    // What of the viewport Qt has still to repaint: a move tells of its row copies dozens of
    // times, and once the whole is to be repainted, there is nothing more to ask.
    enum class Scheduled : char { Nothing, Part, Whole };
    Scheduled scheduled_ = Scheduled::Nothing;
    bool syncingScrollBar_ = false;
    QAction* copyAction_ = nullptr;
};

} // namespace shuntline::ui
