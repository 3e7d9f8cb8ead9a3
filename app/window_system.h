#pragma once

// Makes the application object, which connects to the window system. Where no window can open,
// Qt's platform plugin gives up with a fatal error and a core dump; here the program instead
// says in one line why, naming the display or platform that was asked for and where it was
// asked for (the command line or the environment), and exits with status 1. A display that
// never answers ends the start the same way.

#include <QApplication>

#include <memory>
#include <string>

class StartWatchdog;

// What the start waits for while it connects: "the X display :1 (DISPLAY, from the environment)".
[[nodiscard]] std::string displayAskedFor(int argc, char* argv[]);

// Before anything of Qt's runs, for the program's whole life: where Qt cannot go on (a thread it
// could not start, an exception that nothing caught, memory run out most often), the program says
// so in one line and exits with status 1, rather than leave a window that never answers.
void endWhereQtCannotGoOn();

// `shortOfThreads`: the program could not make a thread of its own just before, which names the
// likelier cause where the window system then fails.
[[nodiscard]] std::unique_ptr<QApplication> openWindowSystem(int& argc, char* argv[], bool shortOfThreads);
