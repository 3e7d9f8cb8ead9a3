#pragma once

// Holds back what one widget tells assistive technology for as long as it lives. A timing run
// makes hundreds of changes to the grid in a blink, each of which would go to the screen reader
// and drown it; the widget asks held() before it tells of a change, and whoever holds it back
// tells of the outcome once, afterwards. Every other widget's events go out as ever, and Qt's
// own hook for events is left alone. Holds may overlap and nest, on one widget or several: each
// holds its widget's until it ends.

#include <QPointer>
#include <QWidget>

namespace shuntline::ui {

class HeldAccessibilityEvents {
public:
    explicit HeldAccessibilityEvents(QWidget* widget);
    ~HeldAccessibilityEvents();
    HeldAccessibilityEvents(const HeldAccessibilityEvents&) = delete;
    HeldAccessibilityEvents& operator=(const HeldAccessibilityEvents&) = delete;
    HeldAccessibilityEvents(HeldAccessibilityEvents&&) = delete;
    HeldAccessibilityEvents& operator=(HeldAccessibilityEvents&&) = delete;

    // Whether the widget's events are held back now: it then tells nothing.
    [[nodiscard]] static bool held(const QWidget* widget);

private:
    QPointer<QWidget> widget_;
};

} // namespace shuntline::ui
