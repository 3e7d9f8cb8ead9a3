#pragma once

// Makes the application object, which connects to the window system. Where no window can open,
// Qt's platform plugin gives up with a fatal error and a core dump; here the program instead
// says in one line why and how to get a display, and exits with code 1. Qt's messages while it
// connects are held back until it has succeeded, and then go out as they would have.

#include <QApplication>

#include <memory>

[[nodiscard]] std::unique_ptr<QApplication> openWindowSystem(int& argc, char* argv[]);
