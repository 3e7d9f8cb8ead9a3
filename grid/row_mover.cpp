#include "grid/row_mover.h"

namespace shuntline::grid {

void detail::moveThroughList(TStringGrid& Grid, std::int32_t from, std::int32_t ToRow, TStringList& TempList)
{
    if (Cell* through = TempList.plainEntries(Grid.ColCount()); through && Grid.movePlainly(from, ToRow, through))
        return;
    const std::int32_t step = from < ToRow ? 1 : -1;
    // Every row view the exchanges use is made first, so that a move that cannot make one fails
    // having changed nothing.
    for (std::int32_t i = from;; i += step) {
        (void)Grid.Rows(i);
        if (i == ToRow)
            break;
    }
    TStringGridStrings* row = &Grid.Rows(from);
    for (std::int32_t i = from; i != ToRow; i += step) {
        TStringGridStrings& neighbour = Grid.Rows(i + step);
        TempList.Assign(*row);
        row->Assign(neighbour);
        neighbour.Assign(TempList);
        row = &neighbour;
    }
    Grid.setRow(ToRow);
}

void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow)
{
    TStringList list;
    MoveGridRow(Grid, ToRow, list);
}

} // namespace shuntline::grid
