#include "ui/held_accessibility_events.h"

namespace shuntline::ui {

namespace {
// The one that holds events now: Qt's hook is a plain function.
HeldAccessibilityEvents* holder = nullptr;
} // namespace

HeldAccessibilityEvents::HeldAccessibilityEvents(QWidget* widget)
    : widget_(widget)
    , previous_(QAccessible::installUpdateHandler(&HeldAccessibilityEvents::filter))
{
    holder = this;
}

HeldAccessibilityEvents::~HeldAccessibilityEvents()
{
    holder = nullptr;
    QAccessible::installUpdateHandler(previous_);
}

bool HeldAccessibilityEvents::held(const QWidget* widget)
{
    return holder != nullptr && holder->widget_ == widget;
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
    if (holder == nullptr || holder->holds(event))
        return;
    // What is not held goes on as it would have: through the hook that was there before, or to
    // the platform, which Qt reaches once no hook is installed.
    const QAccessible::UpdateHandler previous = holder->previous_;
    if (previous) {
        previous(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&HeldAccessibilityEvents::filter);
}

} // namespace shuntline::ui
