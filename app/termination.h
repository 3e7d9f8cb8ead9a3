#pragma once

// How the program ends when the session asks it to (SIGTERM, SIGHUP) or the terminal interrupts
// it (SIGINT): always, within a second, with exit status 0.

// From the first line of main: until the message loop runs, such a signal ends the program at
// once, wherever the start is waiting (a display or a bus that does not answer).
void endOnTerminationSignals();

// Once the application object exists: a signal then quits as closing the window does, so that
// the window and everything it owns are destroyed on the way out. Where the loop cannot get to
// the signal within a second (a long paint, a timing run), the program ends there and then.
void quitOnTerminationSignals();
