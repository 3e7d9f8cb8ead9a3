#include "grid/row_mover.h"

namespace shuntline::grid {

namespace {

// The move where the list's entries must be made first, or where the rows or the list are more
// than their bytes and the exchanges are row copies. Kept apart, so that the common plain move
// is compiled with none of its calls and the registers they need.
[[gnu::noinline]] void moveThroughList(TStringGrid& Grid, std::int32_t from, std::int32_t ToRow, TStringList& TempList)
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

} // namespace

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

    // Where nothing could tell the difference, the exchanges run on the cells' bytes, with the
    // checks that every copy would make made once for the whole move.
    if (Cell* through = TempList.madePlainEntries(Grid.ColCount()); through && Grid.movePlainly(from, ToRow, through))
        return;
    moveThroughList(Grid, from, ToRow, TempList);
}

void MoveGridRow(TStringGrid& Grid, std::int32_t ToRow)
{
    TStringList list;
    MoveGridRow(Grid, ToRow, list);
}

} // namespace shuntline::grid
