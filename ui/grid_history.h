#pragma once

// The user's history of the commands that moved rows, as steps of Qt's undo stack: each keeps the
// grid as it was before and after, so that undo and redo put back the rows, their record numbers,
// the current row and the selection. It lasts while the program runs and is never saved.

#include "grid/grid_state.h"
#include "grid/string_grid.h"

#include <QString>
#include <QUndoCommand>

#include <functional>

namespace shuntline::ui {

class GridStep final : public QUndoCommand {
public:
    // Told "Undone: " or "Redone: " once the grid stands as the step left it or found it.
    using Told = std::function<void(const QString& what)>;

    // The command has been done already: the step's first redo, as it is pushed, does nothing.
    GridStep(grid::TStringGrid& grid, grid::GridState before, grid::GridState after, const QString& text, Told told);

    void undo() override;
    void redo() override;

private:
    grid::TStringGrid& grid_;
    grid::GridState before_;
    grid::GridState after_;
    Told told_;
    bool done_ = true;
};

} // namespace shuntline::ui
