#include "grid/row_mover.h"

namespace shuntline::grid {

void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow, TStringList& TempList)
{
    const std::int32_t from = Grid.Row();
    // Only a target at or above the current row can need raising to the first data row.
    if (from >= ToRow && ToRow < Grid.FixedRows())
        ToRow = Grid.FixedRows();
    if (ToRow > Grid.RowCount() - 1)
        ToRow = Grid.RowCount() - 1;
    if (ToRow == from)
        return;

    const std::int32_t step = from < ToRow ? 1 : -1;
    for (std::int32_t i = from; i != ToRow; i += step) {
        TStringGridStrings& row = Grid.Rows(i);
        TStringGridStrings& neighbour = Grid.Rows(i + step);
        TempList.Assign(row);
        row.Assign(neighbour);
        neighbour.Assign(TempList);
    }
    Grid.setRow(ToRow);
}

void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow)
{
    TStringList list;
    MoveGridRow(Grid, ToRow, list);
}

} // namespace shuntline::grid
