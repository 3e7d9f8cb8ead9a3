#pragma once

// The variables that scale the window (QT_FONT_DPI, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, and
// the X resource Xft.dpi), checked before they are used: one that is not a number, is zero or
// negative, or would make the window larger than four times the screen, is named in one line with
// its value and its range, and the program exits with status 1. Within the range, as Qt reads them.

#include <optional>

// Before the application object: the variables' form. Returns the exit code when the program is
// to end here.
[[nodiscard]] std::optional<int> refuseMalformedScales();

// Once the application object knows the screen: the window's size there.
[[nodiscard]] std::optional<int> refuseOversizedWindow();
