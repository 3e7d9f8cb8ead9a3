/*
 * Supplies Qt with accessible interfaces for three of the window's widget classes. Once installed,
 * controlFactory is asked by class name and object, and answers with a new interface or null. Only
 * ClickLabel needs a class of its own, for its name, link state and action; the other two take a
 * plain QAccessibleWidget with a fitting role.
 */
#include "ui/control_accessible.h"

#include "ui/controls.h"

#include <QAccessibleWidget>

namespace shuntline::ui {

namespace {

class ClickLabelAccessible final : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label)
        : QAccessibleWidget(
            label, label->kind() == ClickLabel::Kind::Link ? QAccessible::Link : QAccessible::StaticText)
    {}

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; without one the visible text serves as the
        // name.
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Taken from the same kind as the role in the constructor, so role and state agree.
        state.linked = label()->kind() == ClickLabel::Kind::Link;
        return state;
    }
    // A click is the one thing it does; it never takes the focus.
    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Names other than the press action are ignored, in keeping with actionNames, which offers
        // nothing else.
        if (name == pressAction())
            label()->click();
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    [[nodiscard]] ClickLabel* label() const { return qobject_cast<ClickLabel*>(object()); }
};

QAccessibleInterface* controlFactory(const QString& className, QObject* object)
{
    // Qt asks for the object's own class first and then for its base classes, so a subclass is
    // served when its base's name comes up.
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<ClickLabel*>(object))
            return new ClickLabelAccessible(label);
    if (className == QLatin1String(Panel::staticMetaObject.className()))
        if (auto* panel = qobject_cast<Panel*>(object))
            return new QAccessibleWidget(panel, QAccessible::Pane);
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        if (auto* announcement = qobject_cast<Announcement*>(object))
            return new QAccessibleWidget(announcement, QAccessible::Notification);
    // Null tells Qt to go on looking, which leaves other widgets with their usual interfaces.
    return nullptr;
}

} // namespace

void installControlAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(controlFactory);
}

} // namespace shuntline::ui
