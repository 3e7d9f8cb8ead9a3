#pragma once

// A headless string grid: cells with texts and object slots, row views, the current row and
// the user's row selection, scrolling, page size, visibility and repaint marks. It draws
// nothing itself; a GridView attached to it does.

#include "grid/grid_view.h"
#include "grid/strings.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>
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

[[noreturn]] void throwGridError();

// Row r of a grid as a TStrings of ColCount entries; its entry c is Cells[c, r].
class TStringGridStrings final : public TStrings {
public:
    [[nodiscard]] std::int32_t Count() const override { return count_; }
    [[nodiscard]] std::string_view Strings(std::int32_t index) const override { return cell(index).text.view(); }
    [[nodiscard]] ObjectSlot Objects(std::int32_t index) const override { return cell(index).object; }
    // The row copy: min(source.Count(), ColCount) texts and object slots, inside one update
    // bracket, so the grid is marked for repainting once, also when a step fails. A row copied
    // onto itself stays as it is.
    void Assign(const TStrings& source) override;
    // The same copy from the program's own kinds, inline and with no virtual call.
    inline void Assign(const TStringList& source);
    inline void Assign(const TStringGridStrings& source);
    [[nodiscard]] CellRun contiguousCells() const noexcept override { return cellRun(); }
    [[nodiscard]] inline CellRun cellRun() const noexcept;

    // Only the grid makes row views; the key says so where a container makes them for it.
    class Key {
        friend class TStringGrid;
        Key() = default;
    };
    TStringGridStrings(Key, TStringGrid& grid, Cell* cells, std::int32_t count, std::int32_t row) noexcept
        : grid_(grid)
        , cells_(cells)
        , count_(count)
        , row_(row)
    {}

private:
    friend class TStringGrid;
    [[nodiscard]] const Cell& cell(std::int32_t index) const
    {
        if (index < 0 || index >= count_)
            throwGridError();
        return cells_[index];
    }
    inline void assignRun(CellRun run) noexcept;
    inline void updateStateChanged(bool updating) override;

    [[nodiscard]] inline bool& mayShare() const noexcept;

    TStringGrid& grid_;
    // This row's cells, inside the grid's storage.
    Cell* const cells_;
    const std::int32_t count_;
    const std::int32_t row_;
};

struct GridDimensions {
    std::int32_t colCount = 5;
    std::int32_t rowCount = 5;
    std::int32_t fixedCols = 1;
    std::int32_t fixedRows = 1;
};

// The rows of the selection block, top <= bottom.
struct RowSpan {
    std::int32_t top;
    std::int32_t bottom;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

class TStringGrid {
public:
    // Throws std::invalid_argument unless there is at least one data row and one column.
    explicit TStringGrid(GridDimensions dimensions = {});
    TStringGrid(const TStringGrid&) = delete;
    TStringGrid& operator=(const TStringGrid&) = delete;
    ~TStringGrid();

    [[nodiscard]] std::int32_t ColCount() const noexcept { return dims_.colCount; }
    [[nodiscard]] std::int32_t RowCount() const noexcept { return dims_.rowCount; }
    [[nodiscard]] std::int32_t FixedCols() const noexcept { return dims_.fixedCols; }
    [[nodiscard]] std::int32_t FixedRows() const noexcept { return dims_.fixedRows; }
    [[nodiscard]] static constexpr std::int32_t DefaultColWidth() noexcept { return 64; }
    [[nodiscard]] static constexpr std::int32_t DefaultRowHeight() noexcept { return 24; }
    [[nodiscard]] static constexpr std::int32_t GridLineWidth() noexcept { return 1; }

    // Cells never written read as empty texts and null objects.
    [[nodiscard]] std::string_view Cells(std::int32_t col, std::int32_t row) const;
    void setCells(std::int32_t col, std::int32_t row, std::string_view text);
    [[nodiscard]] ObjectSlot Objects(std::int32_t col, std::int32_t row) const;
    void setObjects(std::int32_t col, std::int32_t row, ObjectSlot object);
    // The same view every time; the grid makes it the first time it is asked for, and owns it.
    // Throws std::bad_alloc where it cannot be made.
    [[nodiscard]] TStringGridStrings& Rows(std::int32_t row)
    {
        if (row < 0 || row >= dims_.rowCount)
            throwGridError();
        TStringGridStrings* view = rowViews_[static_cast<std::size_t>(row)];
        return view != nullptr ? *view : makeRowView(row);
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

    // The view is not owned; it must be detached with nullptr before it goes, and must not
    // call the grid once the grid is gone (debug builds check the detach).
    void setView(GridView* view) noexcept
    {
        assert(!destroyed_ && "a view outlived its grid");
        view_ = view;
        wholeMarked_ = false;
    }
    // For the mover: moves row `from`, the current row, to the data row `to` by exchanges with
    // its neighbours through the row of cells `through`, as the row copies would, and makes it
    // current, where none of the rows holds a shared text and no bracket is open: then a copy is
    // its bytes and its one visible effect the whole-grid mark. Returns false, having done
    // nothing, where that does not hold.
    inline bool movePlainly(std::int32_t from, std::int32_t to, Cell* through);

    // The view tells the grid when it has painted: what was marked is on the screen.
    void viewPainted() noexcept { wholeMarked_ = false; }

private:
    friend class TStringGridStrings;

    void checkCell(std::int32_t col, std::int32_t row) const;
    // The rest of a plain move: the mark its copies made, and the moved row made current.
    void plainMoveMade(std::int32_t row);
    TStringGridStrings& makeRowView(std::int32_t row);
    [[nodiscard]] std::size_t cellIndex(std::int32_t col, std::int32_t row) const
    {
        checkCell(col, row);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(dims_.colCount) + static_cast<std::size_t>(col);
    }
    void cellWritten(std::int32_t col, std::int32_t row);
    void setUpdateState(bool updating)
    {
        if (updating) {
            ++openBrackets_;
        } else if (--openBrackets_ == 0 && repaintNeeded_) {
            repaintNeeded_ = false;
            markAll();
        }
    }

    // Marks the whole grid for repainting. Once marked, it stays so until the view has painted;
    // marking it again tells the view nothing new, so it is not told.
    void markAll()
    {
        if (!wholeMarked_ && view_) {
            wholeMarked_ = true;
            view_->invalidateAll();
        }
    }
    // Rows or a cell: inside a whole mark they are marked already.
    [[nodiscard]] bool partMarkNeeded() const noexcept { return view_ != nullptr && !wholeMarked_; }

    [[nodiscard]] std::int32_t clampToDataRow(std::int32_t row) const noexcept;
    // Rows that fit fully below the fixed rows at a client height; 0 when not even one does.
    [[nodiscard]] std::int32_t fullyVisibleCapacityAt(std::int32_t height) const noexcept;
    void moveCurrent(std::int32_t row, bool moveAnchor);
    // A row that is shown whole, or the top row where not even one row fits.
    [[nodiscard]] bool fullyInView(std::int32_t row) const noexcept
    {
        return row >= topRow_ && row - topRow_ < std::max(capacity_, 1);
    }
    void scrollIntoView(std::int32_t row);
    void scrollTo(std::int32_t top);

    GridDimensions dims_;
    // Row after row, taken whole with the grid: a move never allocates.
    std::unique_ptr<Cell[]> cells_;
    // Per row: false while none of its texts can be shared, so that copies need not look.
    std::unique_ptr<bool[]> mayShare_;
    // The views made so far, kept together in blocks, and each row's, or null.
    std::deque<TStringGridStrings> madeViews_;
    std::vector<TStringGridStrings*> rowViews_;
    std::int32_t row_;
    std::int32_t anchorRow_;
    std::int32_t topRow_;
    std::int32_t clientHeight_ = 0;
    // Rows that fit fully below the fixed rows, kept as the client height changes.
    std::int32_t capacity_ = 0;
    std::int32_t openBrackets_ = 0;
    bool repaintNeeded_ = false;
    bool visible_ = true;
    bool wholeMarked_ = false;
    // Set as the grid is destroyed, so that a debug build catches a view that calls it later.
    bool destroyed_ = false;
    GridView* view_ = nullptr;
};

// Always inline: it is most of a move, and the mover is inline in its callers.
[[gnu::always_inline]] inline bool TStringGrid::movePlainly(std::int32_t from, std::int32_t to, Cell* through)
{
    if (openBrackets_ != 0 || from == to)
        return false;
    const std::int32_t step = from < to ? 1 : -1;
    for (std::int32_t r = from;; r += step) {
        if (mayShare_[static_cast<std::size_t>(r)])
            return false;
        if (r == to)
            break;
    }
    const auto cols = static_cast<std::size_t>(dims_.colCount);
    exchangePlainRows(&cells_[static_cast<std::size_t>(from) * cols], cols, step, (to - from) * step, through);
    // With no view there is nothing to mark or tell, and a row that stays in view needs no
    // scroll: the move ends here, with no call, which is most of a short move's cost.
    if (view_ == nullptr && fullyInView(to)) {
        row_ = to;
        anchorRow_ = to;
        return true;
    }
    plainMoveMade(to);
    return true;
}

inline CellRun TStringGridStrings::cellRun() const noexcept
{
    return {cells_, count_, mayShare()};
}

inline bool& TStringGridStrings::mayShare() const noexcept
{
    return grid_.mayShare_[static_cast<std::size_t>(row_)];
}

inline void TStringGridStrings::updateStateChanged(bool updating)
{
    grid_.setUpdateState(updating);
}

inline void TStringGridStrings::assignRun(CellRun run) noexcept
{
    const std::int32_t count = std::min(run.count, count_);
    // Outside every bracket, as in a move, the copy is its own bracket and its mark goes
    // straight to the view: no counting, and nothing stored that the next copy waits for.
    // Inside an open one (of this row or another, all counted among the grid's), the mark waits
    // for the outermost to close.
    const bool ownBracket = grid_.openBrackets_ == 0;
    if (count > 0) {
        if (!run.mayShare && !mayShare()) [[likely]] {
            copyPlainCells(run.cells, cells_, static_cast<std::size_t>(count));
        } else {
            copySharedCells(run.cells, cells_, static_cast<std::size_t>(count));
            // A copy of the whole row leaves only what the source had.
            mayShare() = run.mayShare || count < count_;
        }
        if (!ownBracket) [[unlikely]]
            grid_.repaintNeeded_ = true;
        else
            grid_.markAll();
    }
}

inline void TStringGridStrings::Assign(const TStringList& source)
{
    assignRun(source.cellRun());
}

inline void TStringGridStrings::Assign(const TStringGridStrings& source)
{
    if (&source != this)
        assignRun(source.cellRun());
}

inline void TStringList::Assign(const TStringGridStrings& source)
{
    assignRun(source.cellRun());
}

} // namespace shuntline::grid
