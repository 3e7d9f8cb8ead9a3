#include "ui/held_accessibility_events.h"

#include <algorithm>
#include <vector>

namespace shuntline::ui {

namespace {
// The holds now in force, and the hook that was there before the first: Qt's hook is one plain
// function, installed while any hold lives and taken away with the last.
std::vector<const HeldAccessibilityEvents*> activeHolds;
QAccessible::UpdateHandler before = nullptr;
} // namespace

HeldAccessibilityEvents::HeldAccessibilityEvents(QWidget* widget) : widget_(widget)
{
    if (activeHolds.empty())
        before = QAccessible::installUpdateHandler(&HeldAccessibilityEvents::filter);
    activeHolds.push_back(this);
}

HeldAccessibilityEvents::~HeldAccessibilityEvents()
{
    std::erase(activeHolds, this);
    if (activeHolds.empty())
        QAccessible::installUpdateHandler(before);
}

bool HeldAccessibilityEvents::held(const QWidget* widget)
{
    return std::ranges::any_of(
        activeHolds, [widget](const HeldAccessibilityEvents* hold) { return hold->widget_ == widget; });
}

bool HeldAccessibilityEvents::holds(QAccessibleEvent* event) const
{
    if (!widget_)
        return false;
    if (QObject* object = event->object()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        return object == widget_ || (widget != nullptr && widget_->isAncestorOf(widget));
    }
    // An item with no object of its own, such as a cell: held where the widget exposes it.
    const QAccessibleInterface* item = event->accessibleInterface();
    const QAccessibleInterface* parent = item != nullptr ? item->parent() : nullptr;
    return parent != nullptr && parent->object() == widget_;
}

void HeldAccessibilityEvents::filter(QAccessibleEvent* event)
{
    if (std::ranges::any_of(activeHolds, [event](const HeldAccessibilityEvents* hold) { return hold->holds(event); }))
        return;
    // What is not held goes on as it would have: through the hook that was there before, or to
    // the platform, which Qt reaches once no hook is installed.
    if (before) {
        before(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&HeldAccessibilityEvents::filter);
}

} // namespace shuntline::ui
