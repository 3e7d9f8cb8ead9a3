#pragma once

// The grid widget as assistive technology sees it: a table of the data rows, the header row
// as column headers, the selection as selected rows and the current row's first cell as focus.

namespace shuntline::ui {

// Lets Qt find the grid's interface; called by every grid widget as it is made.
void installGridAccessibility();

} // namespace shuntline::ui
