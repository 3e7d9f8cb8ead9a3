#include "grid/string_grid.h"

#include "grid/allocation.h"

#include <algorithm>

namespace shuntline::grid {

void throwGridError()
{
    throw EGridError();
}

// ---- row views ----

void TStringGridStrings::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    if (const CellRun run = source.contiguousCells(); run.cells) {
        assignRun(run);
        return;
    }
    const UpdateBracket bracket(*this);
    const std::int32_t count = std::min(source.Count(), count_);
    for (std::int32_t c = 0; c < count; ++c) {
        CellText stored(source.Strings(c));
        mayShare() = mayShare() || stored.isShared();
        cells_[c].text.replaceWith(stored.take());
        cells_[c].object = source.Objects(c);
        grid_.repaintNeeded_ = true;
    }
}

// ---- the grid ----

TStringGrid::TStringGrid(GridDimensions dimensions)
    : dims_(dimensions)
    , row_(dimensions.fixedRows)
    , anchorRow_(dimensions.fixedRows)
    , topRow_(dimensions.fixedRows)
    , capacity_(fullyVisibleCapacityAt(0))
{
    if (dims_.colCount < 1 || dims_.rowCount < 1 || dims_.fixedCols < 0 || dims_.fixedRows < 0
        || dims_.fixedCols >= dims_.colCount || dims_.fixedRows >= dims_.rowCount)
        throw std::invalid_argument("A grid needs at least one column and one row that are not fixed");
    const auto rows = static_cast<std::size_t>(dims_.rowCount);
    const auto cols = static_cast<std::size_t>(dims_.colCount);
    allocationCheckpoint();
    cells_ = std::make_unique<Cell[]>(rows * cols);
    allocationCheckpoint();
    mayShare_ = std::make_unique<bool[]>(rows);
    allocationCheckpoint();
    rowViews_.assign(rows, nullptr);
}

TStringGridStrings& TStringGrid::makeRowView(std::int32_t row)
{
    allocationCheckpoint();
    const auto cols = static_cast<std::size_t>(dims_.colCount);
    TStringGridStrings& view = madeViews_.emplace_back(
        TStringGridStrings::Key(), *this, &cells_[static_cast<std::size_t>(row) * cols], dims_.colCount, row);
    rowViews_[static_cast<std::size_t>(row)] = &view;
    return view;
}

TStringGrid::~TStringGrid()
{
    releaseCells(cells_.get(), static_cast<std::size_t>(dims_.rowCount) * static_cast<std::size_t>(dims_.colCount));
    destroyed_ = true;
}

void TStringGrid::plainMoveMade(std::int32_t row)
{
    markAll();
    setRow(row);
}

void TStringGrid::checkCell(std::int32_t col, std::int32_t row) const
{
    if (col < 0 || col >= dims_.colCount || row < 0 || row >= dims_.rowCount)
        throwGridError();
}

std::string_view TStringGrid::Cells(std::int32_t col, std::int32_t row) const
{
    return cells_[cellIndex(col, row)].text.view();
}

ObjectSlot TStringGrid::Objects(std::int32_t col, std::int32_t row) const
{
    return cells_[cellIndex(col, row)].object;
}

void TStringGrid::setCells(std::int32_t col, std::int32_t row, std::string_view text)
{
    Cell& target = cells_[cellIndex(col, row)];
    CellText stored(text);
    if (stored.isShared())
        mayShare_[static_cast<std::size_t>(row)] = true;
    target.text.replaceWith(stored.take());
    cellWritten(col, row);
}

void TStringGrid::setObjects(std::int32_t col, std::int32_t row, ObjectSlot object)
{
    cells_[cellIndex(col, row)].object = object;
    cellWritten(col, row);
}

void TStringGrid::cellWritten(std::int32_t col, std::int32_t row)
{
    if (openBrackets_ > 0)
        repaintNeeded_ = true;
    else if (partMarkNeeded())
        view_->invalidateCell(col, row);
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
    const RowSpan after = Selection();
    if (partMarkNeeded())
        view_->invalidateRows(std::min(before.top, after.top), std::max(before.bottom, after.bottom));
    if (view_)
        view_->selectionChanged();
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
    const RowSpan after = Selection();
    if (view_ && (before != after || previousRow != row)) {
        if (partMarkNeeded()) {
            view_->invalidateRows(before.top, before.bottom);
            view_->invalidateRows(after.top, after.bottom);
        }
        view_->selectionChanged();
    }
}

// ---- scrolling and page size ----

std::int32_t TStringGrid::fullyVisibleCapacityAt(std::int32_t height) const noexcept
{
    constexpr std::int32_t pitch = DefaultRowHeight() + GridLineWidth();
    // A row fits while the fixed rows and the rows so far, each with its line, end within the
    // client height plus one line: the last line may fall just outside.
    const std::int32_t room = height + GridLineWidth() - dims_.fixedRows * pitch;
    return room > 0 ? room / pitch : 0;
}

std::int32_t TStringGrid::VisibleRowCount() const noexcept
{
    return std::max(1, std::min(capacity_, dims_.rowCount - topRow_));
}

std::int32_t TStringGrid::maxTopRow() const noexcept
{
    return std::max(dims_.fixedRows, dims_.rowCount - std::max(1, capacity_));
}

void TStringGrid::setTopRow(std::int32_t row)
{
    scrollTo(std::clamp(row, dims_.fixedRows, maxTopRow()));
}

void TStringGrid::scrollIntoView(std::int32_t row)
{
    if (fullyInView(row))
        return;
    // Above the view, or where no row fits whole, the row goes to the top; below, to the bottom.
    if (row < topRow_ || capacity_ == 0)
        scrollTo(row);
    else
        scrollTo(std::max(dims_.fixedRows, row - capacity_ + 1));
}

void TStringGrid::scrollTo(std::int32_t top)
{
    if (top == topRow_)
        return;
    // What is marked must reach the screen before the picture moves.
    if (view_ && visible_) {
        view_->paintPending();
        wholeMarked_ = false;
    }
    topRow_ = top;
    if (view_) {
        view_->topRowChanged();
        // A view repaints the whole of what it shows when the rows move under it.
        wholeMarked_ = true;
    }
}

void TStringGrid::setClientHeight(std::int32_t height)
{
    clientHeight_ = std::max(0, height);
    capacity_ = fullyVisibleCapacityAt(clientHeight_);
    // A taller view leaves no empty space below the last row.
    const std::int32_t maxTop = maxTopRow();
    if (topRow_ > maxTop) {
        topRow_ = maxTop;
        if (view_)
            view_->topRowChanged();
    }
}

void TStringGrid::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (view_)
        view_->visibleChanged();
}

} // namespace shuntline::grid
