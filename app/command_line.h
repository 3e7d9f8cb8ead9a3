#pragma once

// The program's command line: its own --help and --version, which answer before anything needs
// the window system (over ssh, in packaging scripts), and Qt's options for GUI programs, which
// Qt itself reads as it opens the window system. Whatever neither takes is refused then.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Handles --help and --version. Returns the exit code when the program is to end here, or
// nothing when it is to start.
[[nodiscard]] std::optional<int> handleOwnOptions(int argc, char* argv[]);

// The value of one of Qt's options, as Qt reads it: "-name value" or "--name value", the last one
// given; `args` is the whole command line, the program's name first.
[[nodiscard]] std::optional<std::string> qtOptionValue(const std::vector<std::string>& args, std::string_view name);

// After Qt has taken its own options out of the arguments: refuses, in one line, the first
// that is left. Returns the exit code when the program is to end here.
[[nodiscard]] std::optional<int> refuseWhatIsLeft(int argc, char* argv[]);
