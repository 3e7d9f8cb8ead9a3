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

// Tells assistive technology, in proportion to what changed and only of a grid that is shown:
// that the selection changed from the rows before to the rows after, once, and where the focus
// cell now is, where the grid has the focus.
void announceGridSelection(StringGridWidget* widget, grid::RowSpan before, grid::RowSpan after);
// Where the focus cell is, as the grid takes the focus.
void announceGridFocus(StringGridWidget* widget);
// The selection and the focus cell as they are, once, after changes that were held back.
void announceGridState(StringGridWidget* widget);

} // namespace shuntline::ui
