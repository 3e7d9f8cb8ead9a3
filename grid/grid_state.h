#pragma once

// What a command changes of a grid, kept so that it can be put back: every cell's text and
// object (the record numbers among them), the current row and the selection.

#include "grid/grid_view.h"
#include "grid/object_slot.h"
#include "grid/string_grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shuntline::grid {

struct GridState {
    std::vector<std::string> texts; // row by row
    std::vector<ObjectSlot> objects;
    std::int32_t row = 0;
    RowSpan selection{0, 0};
    friend bool operator==(const GridState&, const GridState&) = default;
};

[[nodiscard]] GridState captureState(const TStringGrid& grid);

// Writes the state back into a grid of the same size, which tells its views as any change does,
// and scrolls the current row into view. Throws EGridError where the sizes differ.
void restoreState(TStringGrid& grid, const GridState& state);

} // namespace shuntline::grid
