#include "app/scale_inputs.h"

#include "app/start_report.h"
#include "ui/application.h"
#include "ui/layout.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// How many times the screen the window may cover, across and down.
constexpr double kScreens = 4.0;

std::string named(const char* variable, const QByteArray& value)
{
    return std::string(variable) + "=" + escaped(value.toStdString());
}

bool positiveNumber(const QByteArray& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

int refuse(const std::string& line)
{
    reportLine(line);
    return 1;
}

} // namespace

std::optional<int> refuseMalformedScales()
{
    if (const QByteArray dpi = qgetenv("QT_FONT_DPI"); !dpi.isEmpty()) {
        bool ok = false;
        if (dpi.trimmed().toInt(&ok) <= 0 || !ok)
            return refuse(named("QT_FONT_DPI", dpi) + " is out of range: it must be a whole number above 0");
    }
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty() && !positiveNumber(factor))
        return refuse(named("QT_SCALE_FACTOR", factor) + " is out of range: it must be a number above 0");
    if (const QByteArray factors = qgetenv("QT_SCREEN_SCALE_FACTORS"); !factors.isEmpty()) {
        // "1.5;2", or screen by screen: "DP-1=1.5;HDMI-1=2".
        for (const QByteArray& entry : factors.split(';')) {
            if (entry.isEmpty())
                continue;
            const qsizetype equals = entry.lastIndexOf('=');
            if (!positiveNumber(equals < 0 ? entry : entry.mid(equals + 1)))
                return refuse(named("QT_SCREEN_SCALE_FACTORS", factors)
                    + " is out of range: each factor must be a number above 0");
        }
    }
    return std::nullopt;
}

std::optional<int> refuseOversizedWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    // The layout scales with the screen's logical resolution; the screen's logical size shrinks
    // with its scale factor. Either way the window's share of the screen grows with the variable.
    const double ratio
        = static_cast<double>(shuntline::ui::pixelsPerInchOf(screen)) / shuntline::ui::kDesignPixelsPerInch;
    const QSize area = screen->geometry().size();
    const double width = shuntline::ui::kClientWidth * ratio;
    const double height = shuntline::ui::kClientHeight * ratio;
    const double room = std::max(0.0, std::min(kScreens * area.width() / width, kScreens * area.height() / height));
    if (room >= 1.0)
        return std::nullopt;

    // The variable that scaled it: the one set, or else the resolution that Qt read from the
    // X server's resources (Qt turns it into a device pixel ratio and a logical resolution).
    const char* variable
        = QGuiApplication::platformName() == QLatin1String("xcb") ? "Xft.dpi" : "the screen's resolution";
    QByteArray value = QByteArray::number(screen->devicePixelRatio() * screen->logicalDotsPerInchY(), 'g', 6);
    for (const char* candidate : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (!qEnvironmentVariableIsEmpty(candidate)) {
            variable = candidate;
            value = qgetenv(candidate);
            break;
        }
    }
    const bool factors = variable == std::string("QT_SCREEN_SCALE_FACTORS");
    const double largest = value.toDouble() * room;
    std::string limit;
    if (factors)
        limit = "each factor must be smaller by " + QString::number(1.0 / room, 'g', 3).toStdString() + " times";
    else if (largest >= 0.01)
        limit = "it must be above 0 and at most about " + QString::number(largest, 'g', 4).toStdString();
    else
        limit = "it must be above 0 and far smaller";
    return refuse(named(variable, value) + " is out of range here: " + limit + ", where the window fits within "
        + std::to_string(static_cast<int>(kScreens)) + " times the screen (" + std::to_string(area.width()) + " x "
        + std::to_string(area.height()) + ")");
}
