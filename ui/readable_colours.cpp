#include "ui/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace shuntline::ui {

namespace {

// WCAG 2's relative luminance: each sRGB channel made linear, then weighted.
double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor panelTextColour(const QPalette& palette)
{
    const QColor own = palette.color(QPalette::Text);
    return contrastRatio(own, QColor(kPanelPaper)) >= kReadableContrast ? own : QColor(Qt::black);
}

QColor linkColour(const QPalette& palette)
{
    const QColor background = palette.color(QPalette::Window);
    const QColor blue(kLinkBlue);
    if (contrastRatio(blue, background) >= kReadableContrast)
        return blue;
    if (const QColor own = palette.color(QPalette::Link); contrastRatio(own, background) >= kReadableContrast)
        return own;
    // On a dark background: the lightest blue needed, its red and green raised together. On a
    // light one pure blue reads already, so this is reached only where lighter helps.
    for (int light = 0; light <= 255; ++light) {
        const QColor lighter(light, light, 255);
        if (contrastRatio(lighter, background) >= kReadableContrast)
            return lighter;
    }
    return {Qt::white};
}

QColor focusColour(const QPalette& palette, std::initializer_list<QColor> beneath)
{
    const auto weakest = [&](const QColor& colour) {
        double least = 21;
        for (const QColor& under : beneath)
            least = std::min(least, contrastRatio(colour, under));
        return least;
    };
    const QColor highlight = palette.color(QPalette::Highlight);
    // The highlight a fraction of the way towards black or white.
    const auto towards = [&](const QColor& end, int percent) {
        const auto mix = [&](int from, int to) { return from + (to - from) * percent / 100; };
        return QColor(
            mix(highlight.red(), end.red()), mix(highlight.green(), end.green()), mix(highlight.blue(), end.blue()));
    };
    for (int percent = 0; percent <= 100; percent += 5)
        for (const QColor& end : {QColor(Qt::black), QColor(Qt::white)})
            if (const QColor tried = towards(end, percent); weakest(tried) >= kIndicatorContrast)
                return tried;
    return weakest(Qt::black) >= weakest(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace shuntline::ui
