#pragma once

// The window and its clickable labels as assistive technology sees them: the window as a
// frame named after its title, the footer as a link and the caption as a label, each with an
// action that clicks it.

namespace shuntline::ui {

// Lets Qt find these interfaces; installed once, before the window is first named.
void installWindowAccessibility();

} // namespace shuntline::ui
