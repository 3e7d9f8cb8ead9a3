/*
 * Undo and redo each put a whole kept state back, then report it.
 */
#include "ui/grid_history.h"

#include <utility>

namespace shuntline::ui {

GridStep::GridStep(
    grid::TStringGrid& grid, grid::GridState before, grid::GridState after, const QString& text, Told told)
    : QUndoCommand(text)
    , grid_(grid)
    , before_(std::move(before))
    , after_(std::move(after))
    , told_(std::move(told))
{}

void GridStep::undo()
{
    grid::restoreState(grid_, before_);
    // Told after the restore, since the window's callback reads the current row.
    told_(QStringLiteral("Undone: "));
}

void GridStep::redo()
{
    // Cleared as it is read, so only the push's own call is skipped.
    if (std::exchange(done_, false))
        return;
    grid::restoreState(grid_, after_);
    told_(QStringLiteral("Redone: "));
}

} // namespace shuntline::ui
