#pragma once

// The program's command line: --help and --version, and Qt's own options for GUI programs,
// which QApplication reads later. Decided before anything needs the window system, so that it
// answers over ssh and in packaging scripts as well.

#include <optional>

// Handles the command line. Returns the exit code when the program is to end here (help or
// version printed, or a bad argument reported in one line), or nothing when it is to start.
[[nodiscard]] std::optional<int> handleCommandLine(int argc, char* argv[]);
