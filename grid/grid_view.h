#pragma once

// What a string grid tells the views that show it: what changed, in the grid's own terms. The
// grid never paints and keeps no picture of the screen; a view decides what to redraw and when,
// except that it must show what has changed at once when the grid asks, before a scroll. A view
// may detach itself, or attach another, while it is being told.

#include <cstdint>

namespace shuntline::grid {

// The rows of the selection block, top <= bottom.
struct RowSpan {
    std::int32_t top;
    std::int32_t bottom;
    [[nodiscard]] bool contains(std::int32_t row) const noexcept { return row >= top && row <= bottom; }
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

struct SelectionChange {
    RowSpan before;
    RowSpan after;
};

class GridView {
public:
    // One cell's text or object was written outside an update bracket.
    virtual void cellChanged(std::int32_t col, std::int32_t row) = 0;
    // An update bracket that wrote cells (a row copy, say) has closed: any cell may have changed.
    virtual void cellsChanged() = 0;
    // The current row, the selected rows, or both, changed.
    virtual void selectionChanged(const SelectionChange& change) = 0;
    // The top visible row changed.
    virtual void scrolled() = 0;
    virtual void visibilityChanged() = 0;
    // The shown grid is about to scroll: what has changed so far must reach the screen now.
    virtual void showChangesNow() = 0;
    // The grid is going, and the view must not call it again: from here on it shows nothing
    // of it. The grid's last call to the view.
    virtual void gridDestroyed() noexcept = 0;

protected:
    GridView() = default;
    GridView(const GridView&) = default;
    GridView& operator=(const GridView&) = default;
    GridView(GridView&&) = default;
    GridView& operator=(GridView&&) = default;
    ~GridView() = default;
};

} // namespace shuntline::grid
