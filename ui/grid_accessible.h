#pragma once

// The grid widget as assistive technology sees it: a table of the data rows, the header row
// as column headers, the selection as selected rows and the current row's first cell as focus.

#include "grid/string_grid.h"

#include <QAccessible>

class QObject;
class QString;

namespace shuntline::ui {

class StringGridWidget;

// Lets Qt find the grid's interface; installed once, by the first grid widget.
void installGridAccessibility();

// Tells assistive technology that the selection changed from the rows before to the rows after
// (each cell that entered or left it, and the table), and where the focus cell now is.
void announceGridSelection(StringGridWidget* widget, grid::RowSpan before, grid::RowSpan after);

} // namespace shuntline::ui
