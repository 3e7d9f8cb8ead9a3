#pragma once

// The application's style: the one Qt or the platform theme chose, with one change. Between whole
// pixel ratios, a frame's panel (the grid's sunken border) is drawn on whole device pixels, as
// many on every side as fit on the narrowest, where the style's lines would fall between pixels
// and come out of unequal widths.

#include <QProxyStyle>

namespace shuntline::ui {

class WindowStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Draws as base does, which it takes over.
    explicit WindowStyle(QStyle* base) : QProxyStyle(base) {}
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
};

// Wraps the application's style in a WindowStyle, now and again after a platform theme replaces
// it while the program runs.
void useWindowStyle();

} // namespace shuntline::ui
