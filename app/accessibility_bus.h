#pragma once

// The accessibility bus, asked in the background as the program starts whether it answers, each
// step with a deadline: the session bus, the accessibility bus's address on it, and that bus.
// Qt asks the same with waits of its own of 25 seconds each, or none at all, before the window
// can appear. Where the bus does not answer in time, the window opens without it: one line says
// that screen readers will not see it, and Qt's screen reader bridge is kept off the bus. A bus
// that is not there at all is no error: Qt finds that out at once, and says nothing.

#include <memory>

class AccessibilityBusCheck {
public:
    // Starts asking.
    AccessibilityBusCheck();
    ~AccessibilityBusCheck();
    AccessibilityBusCheck(const AccessibilityBusCheck&) = delete;
    AccessibilityBusCheck& operator=(const AccessibilityBusCheck&) = delete;
    AccessibilityBusCheck(AccessibilityBusCheck&&) = delete;
    AccessibilityBusCheck& operator=(AccessibilityBusCheck&&) = delete;

    // Once the application object exists, before anything of Qt's asks for accessibility: waits
    // for the answer, up to the deadline, and acts on it.
    void settle();

    struct State;

private:
    std::shared_ptr<State> state_;
};
