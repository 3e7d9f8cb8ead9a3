#pragma once

// Holds back the accessibility events of one widget, its children and the items it exposes for
// as long as it lives. A timing run makes hundreds of changes to the grid in a blink, each of
// which would go to the screen reader and drown it; whoever holds them back tells of the outcome
// once, afterwards. Every other widget's events go out as ever. Holds may overlap and nest, on
// one widget or several: each holds its widget's until it ends.

#include <QAccessible>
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

    // Whether the widget's events are held back now: it then need not make any.
    [[nodiscard]] static bool held(const QWidget* widget);

private:
    static void filter(QAccessibleEvent* event);
    [[nodiscard]] bool holds(QAccessibleEvent* event) const;

    QPointer<QWidget> widget_;
};

} // namespace shuntline::ui
