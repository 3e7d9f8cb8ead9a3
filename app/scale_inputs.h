#pragma once

// What scales or sizes the window, checked before it is used: the variables QT_FONT_DPI,
// QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS, the X resource Xft.dpi, and Qt's options -geometry
// and -qwindowgeometry. One that is not a number, is zero or negative, or would make the window's
// text less than 4 pixels high or the window larger than four times the screen, is named in one
// line with its value and its range in the screen's own pixels, and the program exits with
// status 1. Within the range, as Qt reads them.

#include <optional>
#include <string>
#include <vector>

// A size that Qt's command line asks the window to take: "-geometry 800x600".
struct AskedSize {
    std::string option;
    std::string value;
    int width = 0;
    int height = 0;
};

// Before the application object: the variables' form, and the sizes that Qt's options ask for,
// which Qt takes off the command line as it starts. Returns the exit code when the program is to
// end here.
[[nodiscard]] std::optional<int> refuseMalformedScales(int argc, char* argv[], std::vector<AskedSize>& sizes);

// Once the application object knows the screen: the window's text and size there.
[[nodiscard]] std::optional<int> refuseUnfitWindow(const std::vector<AskedSize>& sizes);
