#pragma once

// What the whole application needs around its window, the same for the program, its tests and
// its benchmarks.

#include <QString>

namespace shuntline::ui {

// The one font family that the layout names, for every text of the program; fontconfig maps
// it to a metric-compatible face where Arial itself is missing.
[[nodiscard]] QString fontFamily();

// Before the application object exists: whole device pixel ratios only, so that a 120-dpi screen
// stays 120 dpi at ratio 1 and the layout meets the screen it was made for unscaled.
void prepareApplication();

// Once it exists, before the window is made: the window icon, the desktop entry's name, and the
// window's font family as the default, so that no text is ever laid out in another font first
// (the text panel lays out its empty document as it is made).
void setUpApplication();

} // namespace shuntline::ui
