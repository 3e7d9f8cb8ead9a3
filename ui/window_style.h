#pragma once

// The application's style: the one Qt or the platform theme chose, with two changes.
// - Between whole pixel ratios, a frame's panel (the grid's sunken border) is drawn on whole
//   device pixels, as many on every side as fit on the narrowest, where the style's lines would
//   fall between pixels and come out of unequal widths.
// - Focus shows as a ring a logical pixel of line wide, in the palette's highlight where that
//   stands out from what lies beneath it, else in the highlight darkened or lightened until it
//   does: over the style's own focus frame, which the style draws for buttons and the grid
//   draws around its selection, and around a text panel's frame while it has the focus. Most
//   styles mark focus with pixels that change too little for many to see.

#include <QProxyStyle>

namespace shuntline::ui {

class WindowStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Draws as base does, which it takes over.
    explicit WindowStyle(QStyle* base) : QProxyStyle(base) {}
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
};

// Wraps the application's style in a WindowStyle, now and again after a platform theme replaces
// it while the program runs.
void useWindowStyle();

} // namespace shuntline::ui
