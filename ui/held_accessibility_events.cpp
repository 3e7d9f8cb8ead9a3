/*
 * Each hold enters itself in a shared list while it lives, and held() searches that list by
 * widget.
 */
#include "ui/held_accessibility_events.h"

#include <algorithm>
#include <vector>

namespace shuntline::ui {

namespace {
// The holds now in force.
std::vector<const HeldAccessibilityEvents*> activeHolds;
} // namespace

HeldAccessibilityEvents::HeldAccessibilityEvents(QWidget* widget) : widget_(widget)
{
    activeHolds.push_back(this);
}

HeldAccessibilityEvents::~HeldAccessibilityEvents()
{
    std::erase(activeHolds, this);
}

bool HeldAccessibilityEvents::held(const QWidget* widget)
{
    // A hold whose widget was destroyed points to null, and would otherwise match a null argument.
    return widget != nullptr && std::ranges::any_of(activeHolds, [widget](const HeldAccessibilityEvents* hold) {
        return hold->widget_ == widget;
    });
}

} // namespace shuntline::ui
