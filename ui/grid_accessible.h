#pragma once

// The grid widget as assistive technology sees it: a table of the data rows, the header row
// as column headers, the selection as selected rows and the current row's first cell as focus.

namespace shuntline::ui {

// Lets Qt find the grid's interface; installed once, by the first grid widget.
void installGridAccessibility();

} // namespace shuntline::ui
