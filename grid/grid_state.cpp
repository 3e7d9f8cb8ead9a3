/*
 * Takes a snapshot of a grid and writes it back, both walking the cells row by row so that one
 * running index pairs each saved entry with its cell.
 */
#include "grid/grid_state.h"

namespace shuntline::grid {

GridState captureState(const TStringGrid& grid)
{
    GridState state;
    const auto cells = static_cast<std::size_t>(grid.ColCount()) * static_cast<std::size_t>(grid.RowCount());
    state.texts.reserve(cells);
    state.objects.reserve(cells);
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
            // The string holds its own bytes, so later writes to the grid leave the snapshot as it
            // was.
            state.texts.emplace_back(grid.Cells(col, row));
            state.objects.push_back(grid.Objects(col, row));
        }
    }
    state.row = grid.Row();
    state.selection = grid.Selection();
    return state;
}

void restoreState(TStringGrid& grid, const GridState& state)
{
    const auto cells = static_cast<std::size_t>(grid.ColCount()) * static_cast<std::size_t>(grid.RowCount());
    // Checked before the first write, so a refused state leaves the grid untouched.
    if (state.texts.size() != cells || state.objects.size() != cells)
        throw EGridError();
    std::size_t at = 0;
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        for (std::int32_t col = 0; col < grid.ColCount(); ++col, ++at) {
            // Cells that already match are skipped, which spares the views needless notices.
            if (grid.Cells(col, row) != state.texts[at])
                grid.setCells(col, row, state.texts[at]);
            if (grid.Objects(col, row) != state.objects[at])
                grid.setObjects(col, row, state.objects[at]);
        }
    }
    // The selection runs from its other end, the anchor, to the current row.
    const std::int32_t anchor = state.selection.top == state.row ? state.selection.bottom : state.selection.top;
    // With row 3 and selection 3 to 7, the anchor is 7: move there first, then extend back to 3.
    grid.keyMoveTo(anchor, false);
    grid.keyMoveTo(state.row, true);
}

} // namespace shuntline::grid
