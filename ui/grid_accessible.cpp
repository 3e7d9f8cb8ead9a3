/*
 * Presents the string grid widget to Qt's accessibility layer as a table with an interface for
 * each cell asked for. The factory makes the table for a grid widget; the table makes cells on
 * demand, registers them with Qt and keeps their ids until it is destroyed. Cells store only their
 * position and read text and state from the widget's model at each query, so answers follow the
 * grid as it stands. Two row numberings meet here: grid rows count the fixed rows, table rows
 * start after them, and FixedRows() converts between the two.
 */
#include "ui/grid_accessible.h"

#include "ui/string_grid_widget.h"
#include "ui/text.h"

#include <QAccessibleWidget>
#include <QHash>

namespace shuntline::ui {

namespace {

class GridAccessible;

QString cellText(const grid::TStringGrid& grid, int col, int row)
{
    return toQString(grid.Cells(col, row));
}

// One cell, or a header cell when its grid row is a fixed row.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Both pointers are borrowed: the table deletes its cells in its own destructor. gridRow
    // counts the fixed rows, unlike the number rowIndex() gives.
    CellAccessible(GridAccessible* table, StringGridWidget* widget, int gridRow, int col)
        : table_(table)
        , widget_(widget)
        , gridRow_(gridRow)
        , col_(col)
    {}

    [[nodiscard]] bool isValid() const override { return widget_ != nullptr; }
    // No QObject stands behind a cell, so Qt reaches it by the id it is given in
    // GridAccessible::cell().
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? cellText(grid(), col_, gridRow_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override
    {
        return header() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        // Header cells leave here with a default state, neither selectable nor focusable.
        if (header())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        // Keyboard focus belongs to the widget as a whole, so a cell has it only while the widget
        // does and the cell is the current one.
        state.focused = widget_->hasFocus() && gridRow_ == grid().Row() && col_ == grid().Col();
        // A row scrolled out of view is not showing.
        state.offscreen = widget_->cellRect(col_, gridRow_).isEmpty();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void*, so the cast to the table cell base has to happen here; a
        // plain "this" would carry the address of a different base.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    [[nodiscard]] bool isSelected() const override { return !header() && grid().Selection().contains(gridRow_); }
    [[nodiscard]] QList<QAccessibleInterface*> columnHeaderCells() const override;
    [[nodiscard]] QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    [[nodiscard]] int columnIndex() const override { return col_; }
    // With one fixed row, grid row 3 is table row 2. Header cells lie outside the table's
    // numbering and answer -1.
    [[nodiscard]] int rowIndex() const override { return header() ? -1 : gridRow_ - grid().FixedRows(); }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface* table() const override;

private:
    [[nodiscard]] const grid::TStringGrid& grid() const { return widget_->model(); }
    [[nodiscard]] bool header() const { return gridRow_ < grid().FixedRows(); }

    GridAccessible* table_;
    StringGridWidget* widget_;
    int gridRow_;
    int col_;
};

// Qt can reach a cell as a child, numbered over the whole grid with the header, or by table row
// and column without it; both ways end in cell().
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGridWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}
    ~GridAccessible() override
    {
        // Registering gave the cells to Qt's cache, so they are deleted through it by id, which
        // also removes their entries there.
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    [[nodiscard]] StringGridWidget* widget() const { return qobject_cast<StringGridWidget*>(object()); }
    [[nodiscard]] const grid::TStringGrid& grid() const { return widget()->model(); }

    // The cell at a grid row, made once and kept for as long as the table.
    [[nodiscard]] QAccessibleInterface* cell(int gridRow, int col) const
    {
        // The column check also keeps keys unique: in a grid of 5 columns, row 0 with column 5
        // would share key 5 with row 1, column 0.
        if (gridRow < 0 || gridRow >= grid().RowCount() || col < 0 || col >= grid().ColCount())
            return nullptr;
        // The same number as the child index: with 5 columns, row 2 and column 3 give 13, which
        // child() splits back into 13 / 5 = 2 and 13 % 5 = 3.
        const int key = gridRow * grid().ColCount() + col;
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        // Qt hands interfaces out as non-const pointers, also from its const functions.
        auto* made = new CellAccessible(
            const_cast<GridAccessible*>(this), widget(), gridRow, col); // NOLINT(cppcoreguidelines-pro-type-const-cast)
        // Qt's cache owns the cell from here on and deletes it with the table.
        cells_.insert(
            key, QAccessible::registerAccessibleInterface(made)); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
        return made;
    }
    [[nodiscard]] QAccessibleInterface* currentCell() const { return cell(grid().Row(), grid().Col()); }

    // The header cells first, then the data cells row by row.
    [[nodiscard]] int childCount() const override { return grid().RowCount() * grid().ColCount(); }
    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        return index < 0 ? nullptr : cell(index / grid().ColCount(), index % grid().ColCount());
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const auto* c = dynamic_cast<const CellAccessible*>(child)) {
            const int gridRow = c->rowIndex() < 0 ? 0 : c->rowIndex() + grid().FixedRows();
            return gridRow * grid().ColCount() + c->columnIndex();
        }
        // Anything that is not a CellAccessible, a null pointer included, has no index.
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* focusChild() const override
    {
        // Agrees with the focused flag in CellAccessible::state(): no cell is named while the
        // widget lacks the focus.
        return widget()->hasFocus() ? currentCell() : nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins; the built-in one only fills the gap.
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? QStringLiteral("Demonstration grid") : text;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTableInterface: the data rows, numbered from 0.
    [[nodiscard]] QAccessibleInterface* caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* summary() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Negative rows are refused before the offset is added: with one fixed row, -1 would
        // become grid row 0 and return a header cell.
        return row < 0 ? nullptr : cell(row + grid().FixedRows(), column);
    }
    // Rows are selected whole, so 3 selected rows of 5 columns make 15 cells.
    [[nodiscard]] int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    [[nodiscard]] QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            for (int col = 0; col < columnCount(); ++col)
                cells.append(cellAt(row, col));
        return cells;
    }
    [[nodiscard]] QString columnDescription(int column) const override
    {
        // Without a fixed row, grid row 0 is data and describes nothing. The column is checked
        // here because cellText() passes it on unchecked.
        return grid().FixedRows() > 0 && column >= 0 && column < columnCount() ? cellText(grid(), column, 0)
                                                                               : QString();
    }
    [[nodiscard]] QString rowDescription(int) const override { return {}; }
    [[nodiscard]] int columnCount() const override { return grid().ColCount(); }
    [[nodiscard]] int rowCount() const override { return grid().RowCount() - grid().FixedRows(); }
    // The selection is a span of rows, so the column queries have constant answers and selecting a
    // column is refused.
    [[nodiscard]] int selectedColumnCount() const override { return 0; }
    [[nodiscard]] int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    [[nodiscard]] QList<int> selectedColumns() const override { return {}; }
    [[nodiscard]] QList<int> selectedRows() const override
    {
        QList<int> rows;
        const grid::RowSpan selection = grid().Selection();
        // Both ends of the span are included: grid rows 2 to 4 with one fixed row give table rows
        // 1, 2 and 3. A bottom above the top gives an empty list.
        for (int row = selection.top; row <= selection.bottom; ++row)
            rows.append(row - grid().FixedRows());
        return rows;
    }
    [[nodiscard]] bool isColumnSelected(int) const override { return false; }
    [[nodiscard]] bool isRowSelected(int row) const override
    {
        return row >= 0 && grid().Selection().contains(row + grid().FixedRows());
    }
    bool selectRow(int row) override
    {
        // Checked against the data rows before the model is touched, so a refused call leaves the
        // selection as it was.
        if (row < 0 || row >= rowCount())
            return false;
        widget()->model().mouseSelect(row + grid().FixedRows(), false);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Cell ids by position. Mutable because cell() is const yet adds an entry the first time a
    // position is asked for.
    mutable QHash<int, QAccessible::Id> cells_;
};

QWindow* CellAccessible::window() const
{
    return table_->window();
}

QAccessibleInterface* CellAccessible::parent() const
{
    return table_;
}

QAccessibleInterface* CellAccessible::table() const
{
    return table_;
}

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    // Grid row 0 serves as the header, the same row columnDescription() reads; a header cell has
    // none above it.
    if (header() || grid().FixedRows() == 0)
        return {};
    return {table_->cell(0, col_)};
}

QRect CellAccessible::rect() const
{
    const QRect local = widget_->cellRect(col_, gridRow_);
    // A cell out of view keeps an empty rectangle; mapping it would give it a place on the screen.
    if (local.isEmpty())
        return {};
    // cellRect() is taken as viewport coordinates, so the viewport does the mapping, not the
    // widget around it.
    return {widget_->viewport()->mapToGlobal(local.topLeft()), local.size()};
}

// Qt tries its factories by class name, so null for other classes leaves them to the rest. Qt
// takes over the table returned here.
QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(StringGridWidget::staticMetaObject.className()))
        if (auto* widget = qobject_cast<StringGridWidget*>(object))
            return new GridAccessible(widget);
    return nullptr;
}

} // namespace

void installGridAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(gridFactory);
}

} // namespace shuntline::ui
