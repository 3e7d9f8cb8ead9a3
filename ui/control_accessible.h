#pragma once

// The window's own controls as assistive technology sees them: the footer as a link and the
// caption as a label, each with an action that clicks it, the panel as a pane and the
// announcement line as a notification.

namespace shuntline::ui {

// Lets Qt find these interfaces; called before the first control is named.
void installControlAccessibility();

} // namespace shuntline::ui
