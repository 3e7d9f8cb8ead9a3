#pragma once

// What a string grid tells whoever draws it. The grid never paints; a view turns these calls
// into pixels when its toolkit next asks, except for paintPending, which must paint at once.
// Once the whole grid is marked, the grid says nothing more of it until the view has painted
// (paintPending, or TStringGrid::viewPainted from the view's own paint).

#include <cstdint>

namespace shuntline::grid {

class GridView {
public:
    virtual void invalidateCell(std::int32_t col, std::int32_t row) = 0;
    // Rows first to last inclusive, all columns.
    virtual void invalidateRows(std::int32_t first, std::int32_t last) = 0;
    virtual void invalidateAll() = 0;
    // Carry out the repaints marked so far, now. A hidden grid never asks for this.
    virtual void paintPending() = 0;
    // The rows moved under the view: it repaints all of it.
    virtual void topRowChanged() = 0;
    // The current row or the extent of the selection changed.
    virtual void selectionChanged() = 0;
    virtual void visibleChanged() = 0;

protected:
    GridView() = default;
    GridView(const GridView&) = default;
    GridView& operator=(const GridView&) = default;
    GridView(GridView&&) = default;
    GridView& operator=(GridView&&) = default;
    ~GridView() = default;
};

} // namespace shuntline::grid
