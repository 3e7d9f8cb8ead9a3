#pragma once

// One cell of a grid or entry of a list: a text and an object slot. A plain value: copies share
// a long text, and the text counts its own shares.

#include "grid/cell_text.h"
#include "grid/object_slot.h"

namespace shuntline::grid {

struct Cell {
    CellText text;
    ObjectSlot object = nullptr;
};
static_assert(sizeof(Cell) == 16);

} // namespace shuntline::grid
