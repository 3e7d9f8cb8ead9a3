#pragma once

// A headless string grid: cells with texts and object slots, row views, the current row and
// the user's row selection, scrolling, page size and visibility. It draws nothing itself; it
// tells the views attached to it what changed.

#include "grid/grid_view.h"
#include "grid/string_list.h"
#include "grid/strings.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace shuntline::grid {

class TStringGrid;

// Thrown for a cell or row outside the grid, with the grid's own message.
class EGridError : public std::out_of_range {
public:
    EGridError() : std::out_of_range("Grid index out of range") {}
};

// Row r of a grid as a TStrings of ColCount entries; its entry c is Cells[c, r]. Its update
// bracket is the grid's: while any row's is open, cell writes are noted, and the views hear of
// them once, as the outermost closes.
class TStringGridStrings final : public TStrings {
public:
    [[nodiscard]] std::int32_t Count() const override;
    [[nodiscard]] std::string_view Strings(std::int32_t index) const override;
    [[nodiscard]] ObjectSlot Objects(std::int32_t index) const override;

    using TStrings::Assign;
    // The same copy where the source's kind is known.
    void Assign(const TStringGridStrings& row) { copyEntries(*this, row); }
    void Assign(const TStringList& list) { copyEntries(*this, list); }

    void BeginUpdate() override;
    void EndUpdate() override;
    [[nodiscard]] bool Updating() const override;

protected:
    friend class TStrings;
    [[nodiscard]] std::span<const Cell> cells() const noexcept override;
    [[nodiscard]] std::span<Cell> cellsToWrite(std::size_t count) override;

private:
    friend class TStringGrid;
    // Only the grid makes row views, all of them as it is made.
    TStringGridStrings() noexcept = default;
    // A view knows its row by its place among the grid's views.
    [[nodiscard]] std::int32_t row() const noexcept;
    [[nodiscard]] const Cell& cell(std::int32_t index) const;

    TStringGrid* grid_ = nullptr;
};

struct GridDimensions {
    std::int32_t colCount = 5;
    std::int32_t rowCount = 5;
    std::int32_t fixedCols = 1;
    std::int32_t fixedRows = 1;
};

class TStringGrid {
public:
    // Throws std::invalid_argument unless there is at least one data row and one column.
    explicit TStringGrid(GridDimensions dimensions = {});
    TStringGrid(const TStringGrid&) = delete;
    TStringGrid& operator=(const TStringGrid&) = delete;
    TStringGrid(TStringGrid&&) = delete;
    TStringGrid& operator=(TStringGrid&&) = delete;
    ~TStringGrid();

    [[nodiscard]] std::int32_t ColCount() const noexcept { return dims_.colCount; }
    [[nodiscard]] std::int32_t RowCount() const noexcept { return dims_.rowCount; }
    [[nodiscard]] std::int32_t FixedCols() const noexcept { return dims_.fixedCols; }
    [[nodiscard]] std::int32_t FixedRows() const noexcept { return dims_.fixedRows; }
    [[nodiscard]] static constexpr std::int32_t DefaultColWidth() noexcept { return 64; }
    [[nodiscard]] static constexpr std::int32_t DefaultRowHeight() noexcept { return 24; }
    [[nodiscard]] static constexpr std::int32_t GridLineWidth() noexcept { return 1; }

    // Cells never written read as empty texts and null objects. Outside the grid: EGridError.
    [[nodiscard]] std::string_view Cells(std::int32_t col, std::int32_t row) const;
    void setCells(std::int32_t col, std::int32_t row, std::string_view text);
    [[nodiscard]] ObjectSlot Objects(std::int32_t col, std::int32_t row) const;
    void setObjects(std::int32_t col, std::int32_t row, ObjectSlot object);
    // The same view every time; the grid owns it.
    [[nodiscard]] TStringGridStrings& Rows(std::int32_t row)
    {
        if (row < 0 || row >= dims_.rowCount)
            throw EGridError();
        return rowViews_[static_cast<std::size_t>(row)];
    }

    // The current row, always a data row. Writing it moves the focus there alone, giving up a
    // block selection, and scrolls the row fully into view; writing the current row does nothing.
    [[nodiscard]] std::int32_t Row() const noexcept { return row_; }
    void setRow(std::int32_t row);
    [[nodiscard]] std::int32_t Col() const noexcept { return dims_.fixedCols; }
    [[nodiscard]] RowSpan Selection() const noexcept;

    // What the user does, turned into selection changes by the view.
    // A click (or the start of a drag) on a data row; with extend, a shift-click.
    void mouseSelect(std::int32_t row, bool extend);
    // The pointer dragged to a row: the current row stays, the other end follows.
    void mouseDragTo(std::int32_t row);
    // The keyboard: the current row moves; with extend the other end stays.
    void keyMoveTo(std::int32_t row, bool extend);

    // Scrolling: the first data row shown below the fixed rows.
    [[nodiscard]] std::int32_t TopRow() const noexcept { return topRow_; }
    void setTopRow(std::int32_t row);
    [[nodiscard]] std::int32_t maxTopRow() const noexcept;
    // The page: rows from TopRow that fit completely below the fixed rows; at least 1.
    [[nodiscard]] std::int32_t VisibleRowCount() const noexcept;

    // The view supplies the height of its client area; the page size follows from it.
    [[nodiscard]] std::int32_t clientHeight() const noexcept { return clientHeight_; }
    void setClientHeight(std::int32_t height);

    [[nodiscard]] bool Visible() const noexcept { return visible_; }
    void setVisible(bool visible);

    // Any number of views may show the grid, each told of every change. A view attaches once
    // and detaches itself, and only itself, before it goes; a view that outlives the grid is
    // told when the grid goes, and is detached then.
    void attachView(GridView& view);
    void detachView(const GridView& view) noexcept;

private:
    friend class TStringGridStrings;

    // Outside the grid: EGridError.
    [[nodiscard]] std::size_t cellIndex(std::int32_t col, std::int32_t row) const;
    [[nodiscard]] Cell& cellAt(std::int32_t col, std::int32_t row);
    [[nodiscard]] const Cell& cellAt(std::int32_t col, std::int32_t row) const;
    [[nodiscard]] std::span<Cell> rowCells(std::int32_t row) const noexcept
    {
        const auto cols = static_cast<std::size_t>(dims_.colCount);
        return {&cells_[static_cast<std::size_t>(row) * cols], cols};
    }
    // A row view's bracket and its writes: the views hear of writes as the outermost closes.
    void openBracket() noexcept { ++openBrackets_; }
    void closeBracket()
    {
        if (--openBrackets_ == 0 && writtenInBracket_)
            bracketWritten();
    }
    void bracketWritten()
    {
        writtenInBracket_ = false;
        tellViews(&GridView::cellsChanged);
    }
    void cellsWritten()
    {
        if (openBrackets_ > 0)
            writtenInBracket_ = true;
        else
            tellViews(&GridView::cellsChanged);
    }
    void cellWritten(std::int32_t col, std::int32_t row);

    // Each view attached when its turn comes is told. By index, read afresh after every call: a
    // view told may attach another, which can move the list, or detach itself, which moves the
    // next view into its place.
    template <class Call, class... Args>
    void tellViews(Call call, const Args&... args) const
    {
        for (std::size_t i = 0; i < views_.size(); ++i) { // NOLINT(modernize-loop-convert)
            GridView* view = views_[i];
            (view->*call)(args...);
            if (i < views_.size() && views_[i] != view)
                --i; // it went: the next one stands where it stood
        }
    }

    [[nodiscard]] std::int32_t clampToDataRow(std::int32_t row) const noexcept;
    // Rows that fit fully below the fixed rows in the client height; 0 when not even one does.
    [[nodiscard]] std::int32_t fullyVisibleCapacity() const noexcept;
    void moveCurrent(std::int32_t row, bool moveAnchor);
    void scrollIntoView(std::int32_t row);
    void scrollTo(std::int32_t top);

    GridDimensions dims_;
    // Row after row, taken whole with the grid: a move never allocates.
    std::unique_ptr<Cell[]> cells_;
    std::unique_ptr<TStringGridStrings[]> rowViews_;
    std::vector<GridView*> views_;
    std::int32_t row_;
    std::int32_t anchorRow_;
    std::int32_t topRow_;
    std::int32_t clientHeight_ = 0;
    std::int32_t openBrackets_ = 0;
    // Whether cells were written while the open brackets have been open.
    bool writtenInBracket_ = false;
    bool visible_ = true;
};

// The row views' own work is inline, so that a row copy between kinds that are known, as in the
// mover, makes no calls.

inline std::int32_t TStringGridStrings::row() const noexcept
{
    return static_cast<std::int32_t>(this - grid_->rowViews_.get());
}

inline void TStringGridStrings::BeginUpdate()
{
    grid_->openBracket();
}

inline void TStringGridStrings::EndUpdate()
{
    grid_->closeBracket();
}

inline std::span<const Cell> TStringGridStrings::cells() const noexcept
{
    return grid_->rowCells(row());
}

inline std::span<Cell> TStringGridStrings::cellsToWrite(std::size_t count)
{
    if (count == 0)
        return {};
    grid_->cellsWritten();
    const std::span<Cell> cells = grid_->rowCells(row());
    return cells.first(std::min(count, cells.size()));
}

inline void TStringList::Assign(const TStringGridStrings& row)
{
    copyEntries(*this, row);
}

} // namespace shuntline::grid
