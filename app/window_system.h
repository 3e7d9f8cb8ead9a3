#pragma once

// Makes the application object, which connects to the window system. Where no window can open,
// Qt's platform plugin gives up with a fatal error and a core dump; here the program instead
// says in one line why, naming the display or platform that was asked for and where it was
// asked for (the command line or the environment), and exits with status 1. A display that
// never answers ends the start the same way. What Qt and its libraries print while they
// connect is held back until they have succeeded, and then goes out as it would have.

#include <QApplication>

#include <memory>
#include <string>

class StartWatchdog;

// What the start waits for while it connects: "the X display :1 (DISPLAY, from the environment)".
[[nodiscard]] std::string displayAskedFor(int argc, char* argv[]);

[[nodiscard]] std::unique_ptr<QApplication> openWindowSystem(int& argc, char* argv[]);
