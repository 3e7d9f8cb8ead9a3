#pragma once

// The accessibility bus, asked as the program starts whether it answers, each step with a
// deadline: the session bus, the accessibility bus's address on it, and that bus. Qt asks the same
// with waits of its own of 25 seconds each, or none at all, before the window can appear. Where
// the bus does not answer in time, the window opens without it: one line says that screen readers
// will not see it, and Qt's screen reader bridge is kept off the bus. A bus that is not there at
// all is no error: Qt finds that out at once, and says nothing.

// Before the application object and before any thread: asks, waits for the answer up to the
// deadline, and acts on it.
void settleAccessibilityBus();
