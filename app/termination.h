#pragma once

// Quits the application as closing the window does when the session asks the program to end
// (SIGTERM, SIGHUP) or the terminal interrupts it (SIGINT): the window and everything it owns
// are destroyed on the way out and the exit code is 0.
void quitOnTerminationSignals();
