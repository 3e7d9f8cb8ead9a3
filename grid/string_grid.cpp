#include "grid/string_grid.h"

#include "grid/allocation.h"

#include <algorithm>

namespace shuntline::grid {

// ---- row views ----

const Cell& TStringGridStrings::cell(std::int32_t index) const
{
    if (index < 0 || index >= grid_->ColCount())
        throw EGridError();
    return cells()[static_cast<std::size_t>(index)];
}

std::int32_t TStringGridStrings::Count() const
{
    return grid_->ColCount();
}

std::string_view TStringGridStrings::Strings(std::int32_t index) const
{
    return cell(index).text.view();
}

ObjectSlot TStringGridStrings::Objects(std::int32_t index) const
{
    return cell(index).object;
}

bool TStringGridStrings::Updating() const
{
    return grid_->openBrackets_ > 0;
}

// ---- the grid ----

TStringGrid::TStringGrid(GridDimensions dimensions)
    : dims_(dimensions)
    , row_(dimensions.fixedRows)
    , anchorRow_(dimensions.fixedRows)
    , topRow_(dimensions.fixedRows)
{
    if (dims_.colCount < 1 || dims_.rowCount < 1 || dims_.fixedCols < 0 || dims_.fixedRows < 0
        || dims_.fixedCols >= dims_.colCount || dims_.fixedRows >= dims_.rowCount)
        throw std::invalid_argument("A grid needs at least one column and one row that are not fixed");
    const auto rows = static_cast<std::size_t>(dims_.rowCount);
    allocationCheckpoint();
    cells_ = std::make_unique<Cell[]>(rows * static_cast<std::size_t>(dims_.colCount));
    allocationCheckpoint();
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the views' constructor is the grid's alone
    rowViews_.reset(new TStringGridStrings[rows]);
    for (std::size_t r = 0; r < rows; ++r)
        rowViews_[r].grid_ = this;
}

TStringGrid::~TStringGrid()
{
    tellViews(&GridView::gridDestroyed);
    views_.clear();
}

std::size_t TStringGrid::cellIndex(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || col >= dims_.colCount || row < 0 || row >= dims_.rowCount)
        throw EGridError();
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(dims_.colCount) + static_cast<std::size_t>(col);
}

Cell& TStringGrid::cellAt(std::int32_t col, std::int32_t row)
{
    return cells_[cellIndex(col, row)];
}

const Cell& TStringGrid::cellAt(std::int32_t col, std::int32_t row) const
{
    return cells_[cellIndex(col, row)];
}

std::string_view TStringGrid::Cells(std::int32_t col, std::int32_t row) const
{
    return cellAt(col, row).text.view();
}

ObjectSlot TStringGrid::Objects(std::int32_t col, std::int32_t row) const
{
    return cellAt(col, row).object;
}

void TStringGrid::setCells(std::int32_t col, std::int32_t row, std::string_view text)
{
    Cell& target = cellAt(col, row);
    target.text = CellText(text);
    cellWritten(col, row);
}

void TStringGrid::setObjects(std::int32_t col, std::int32_t row, ObjectSlot object)
{
    cellAt(col, row).object = object;
    cellWritten(col, row);
}

void TStringGrid::cellWritten(std::int32_t col, std::int32_t row)
{
    if (openBrackets_ > 0)
        writtenInBracket_ = true;
    else
        tellViews(&GridView::cellChanged, col, row);
}

void TStringGrid::attachView(GridView& view)
{
    if (std::find(views_.begin(), views_.end(), &view) == views_.end())
        views_.push_back(&view);
}

void TStringGrid::detachView(const GridView& view) noexcept
{
    std::erase(views_, &view);
}

// ---- current row and selection ----

RowSpan TStringGrid::Selection() const noexcept
{
    return {std::min(row_, anchorRow_), std::max(row_, anchorRow_)};
}

std::int32_t TStringGrid::clampToDataRow(std::int32_t row) const noexcept
{
    return std::clamp(row, dims_.fixedRows, dims_.rowCount - 1);
}

void TStringGrid::setRow(std::int32_t row)
{
    if (row == row_)
        return;
    // A fixed row is refused like a row outside the grid: the current row is always a data row.
    if (row < dims_.fixedRows || row >= dims_.rowCount)
        throw EGridError();
    moveCurrent(row, true);
}

void TStringGrid::mouseSelect(std::int32_t row, bool extend)
{
    if (row < dims_.fixedRows || row >= dims_.rowCount)
        return;
    if (extend)
        mouseDragTo(row);
    else
        moveCurrent(row, true);
}

void TStringGrid::mouseDragTo(std::int32_t row)
{
    row = clampToDataRow(row);
    if (row == anchorRow_)
        return;
    const RowSpan before = Selection();
    anchorRow_ = row;
    tellViews(&GridView::selectionChanged, SelectionChange{before, Selection()});
}

void TStringGrid::keyMoveTo(std::int32_t row, bool extend)
{
    moveCurrent(clampToDataRow(row), !extend);
}

void TStringGrid::moveCurrent(std::int32_t row, bool moveAnchor)
{
    const RowSpan before = Selection();
    const std::int32_t previousRow = row_;
    row_ = row;
    if (moveAnchor)
        anchorRow_ = row;
    scrollIntoView(row);
    if (const RowSpan after = Selection(); after != before || previousRow != row)
        tellViews(&GridView::selectionChanged, SelectionChange{before, after});
}

// ---- scrolling and page size ----

std::int32_t TStringGrid::fullyVisibleCapacity() const noexcept
{
    constexpr std::int32_t pitch = DefaultRowHeight() + GridLineWidth();
    // A row fits while the fixed rows and the rows so far, each with its line, end within the
    // client height plus one line: the last line may fall just outside.
    const std::int32_t room = clientHeight_ + GridLineWidth() - dims_.fixedRows * pitch;
    return room > 0 ? room / pitch : 0;
}

std::int32_t TStringGrid::VisibleRowCount() const noexcept
{
    return std::max(1, std::min(fullyVisibleCapacity(), dims_.rowCount - topRow_));
}

std::int32_t TStringGrid::maxTopRow() const noexcept
{
    return std::max(dims_.fixedRows, dims_.rowCount - std::max(1, fullyVisibleCapacity()));
}

void TStringGrid::setTopRow(std::int32_t row)
{
    scrollTo(std::clamp(row, dims_.fixedRows, maxTopRow()));
}

void TStringGrid::scrollIntoView(std::int32_t row)
{
    // Where not even one row fits whole, the top row counts as shown whole.
    const std::int32_t capacity = fullyVisibleCapacity();
    if (row >= topRow_ && row - topRow_ < std::max(capacity, 1))
        return;
    // Above the view, or where no row fits whole, the row goes to the top; below, to the bottom.
    if (row < topRow_ || capacity == 0)
        scrollTo(row);
    else
        scrollTo(std::max(dims_.fixedRows, row - capacity + 1));
}

void TStringGrid::scrollTo(std::int32_t top)
{
    if (top == topRow_)
        return;
    // What has changed must reach the screen before the rows move under it.
    if (visible_)
        tellViews(&GridView::showChangesNow);
    topRow_ = top;
    tellViews(&GridView::scrolled);
}

void TStringGrid::setClientHeight(std::int32_t height)
{
    clientHeight_ = std::max(0, height);
    // A taller view leaves no empty space below the last row.
    scrollTo(std::min(topRow_, maxTopRow()));
}

void TStringGrid::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    tellViews(&GridView::visibilityChanged);
}

} // namespace shuntline::grid
