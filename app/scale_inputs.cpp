#include "app/scale_inputs.h"

#include "app/command_line.h"
#include "app/start_report.h"
#include "ui/application.h"
#include "ui/layout.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// How many times the screen the window may cover, across and down.
constexpr double kScreens = 4.0;
// The smallest text that can still be read, in device pixels: the height of "0".
constexpr double kLeastTextHeight = 4.0;

std::string named(std::string_view variable, const QByteArray& value)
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

std::string number(double value)
{
    return QString::number(value, 'g', value >= 1 ? 4 : 3).toStdString();
}

// "800x600", "=800x600+10+20", "+10+20": X11's geometry, which -qwindowgeometry reads as well.
// The size, where one is given; (0, 0) for a place alone; nothing where the value is no geometry.
std::optional<std::pair<int, int>> sizeOf(std::string_view value)
{
    if (value.starts_with('='))
        value.remove_prefix(1);
    if (!value.empty() && (value.front() == '+' || value.front() == '-'))
        return std::pair{0, 0};
    const auto whole = [&value]() -> std::optional<int> {
        std::size_t digits = 0;
        long long parsed = 0;
        while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9') {
            parsed = std::min(parsed * 10 + (value[digits] - '0'), 1'000'000'000LL);
            ++digits;
        }
        value.remove_prefix(digits);
        return digits > 0 ? std::optional<int>(static_cast<int>(parsed)) : std::nullopt;
    };
    const std::optional<int> width = whole();
    if (!width || value.empty() || (value.front() != 'x' && value.front() != 'X'))
        return std::nullopt;
    value.remove_prefix(1);
    const std::optional<int> height = whole();
    if (!height || *width == 0 || *height == 0)
        return std::nullopt;
    return std::pair{*width, *height};
}

// The X resource Xft.dpi as the X server holds it, where Qt's X11 platform runs and one is set.
std::optional<QByteArray> xftDpi()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    // The resources live on the first screen's root window.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    constexpr std::uint32_t kLongs = 1U << 18; // a MiB of resources
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, kLongs),
            nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return std::nullopt;
    const QByteArray resources(
        static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
    std::optional<QByteArray> value;
    for (const QByteArray& line : resources.split('\n'))
        if (line.startsWith("Xft.dpi:"))
            value = line.mid(static_cast<qsizetype>(std::strlen("Xft.dpi:"))).trimmed();
    return value;
}

// The screen in its own pixels. Its logical size is rounded to whole logical pixels, which at a
// huge scale are few; the X server's own count is exact.
std::pair<int, int> devicePixelsOf(const QScreen& screen)
{
    const QSize logical = screen.geometry().size();
    const double ratio = screen.devicePixelRatio();
    if (std::min(logical.width(), logical.height()) < 256) {
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data)
                return {root->width_in_pixels, root->height_in_pixels};
        }
    }
    return {static_cast<int>(std::lround(logical.width() * ratio)),
        static_cast<int>(std::lround(logical.height() * ratio))};
}

std::string screenText(std::pair<int, int> screen)
{
    return "(" + std::to_string(screen.first) + " x " + std::to_string(screen.second) + " pixels)";
}

} // namespace

std::optional<int> refuseMalformedScales(int argc, char* argv[], std::vector<AskedSize>& sizes)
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
    const std::vector<std::string> args(argv, argv + argc);
    for (const char* option : {"geometry", "qwindowgeometry"}) {
        if (const std::optional<std::string> value = qtOptionValue(args, option)) {
            const std::optional<std::pair<int, int>> size = sizeOf(*value);
            if (!size)
                return refuse("-" + std::string(option) + " " + escaped(*value)
                    + " is out of range: it must be a size, WIDTHxHEIGHT, both above 0, or a place, +X+Y");
            if (size->first > 0)
                sizes.push_back({std::string("-") + option, *value, size->first, size->second});
        }
    }
    return std::nullopt;
}

std::optional<int> refuseUnfitWindow(const std::vector<AskedSize>& sizes)
{
    const std::optional<QByteArray> xft = xftDpi();
    if (xft && !positiveNumber(*xft))
        return refuse(named("Xft.dpi", *xft) + " is out of range: it must be a number above 0");

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    using namespace shuntline::ui;
    // The layout as the window will take it here, in the screen's device pixels.
    const LayoutScale scale = computeLayoutScale(
        pixelsPerInchOf(screen), [](int fontHeight) { return QFontMetrics(fontOfHeight(fontHeight)).height(); });
    const double ratio = screen->devicePixelRatio();
    const double text = scale.textHeight * ratio;
    const double width = scale.length(kClientWidth) * ratio;
    const double height = scale.length(kClientHeight) * ratio;
    const std::pair<int, int> area = devicePixelsOf(*screen);
    const double largest = kScreens * area.first;
    const double tallest = kScreens * area.second;

    for (const AskedSize& size : sizes) {
        const double asked = std::max(size.width * ratio / largest, size.height * ratio / tallest);
        const Rect button = scale.rect(layoutOf(Control::DravelBtn).rect);
        if (asked > 1.0 || size.width < button.width || size.height < button.height)
            return refuse(size.option + " " + escaped(size.value) + " is out of range here: the window must be from "
                + std::to_string(button.width) + "x" + std::to_string(button.height) + ", a button's size, to "
                + std::to_string(static_cast<int>(largest / ratio)) + "x"
                + std::to_string(static_cast<int>(tallest / ratio)) + ", four times the screen " + screenText(area));
    }

    // How far the scale may go down and up from here, as a share of what it is now.
    const double down = kLeastTextHeight / text;
    const double up = std::min(largest / width, tallest / height);
    if (down <= 1.0 && up >= 1.0)
        return std::nullopt;

    // The setting that scaled it: the one set, or else the resolution that Qt read from the X
    // server's resources.
    std::string variable = xft ? "Xft.dpi" : "the screen's resolution";
    QByteArray shown = xft ? *xft : QByteArray::number(ratio * screen->logicalDotsPerInchY(), 'g', 6);
    for (const char* candidate : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (!qEnvironmentVariableIsEmpty(candidate)) {
            variable = candidate;
            shown = qgetenv(candidate);
            break;
        }
    }
    const double factor = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble();
    std::string range;
    if (variable == "QT_SCALE_FACTOR" || variable == "QT_SCREEN_SCALE_FACTORS") {
        // A factor multiplies the device pixel ratio alone: text and window grow with it exactly.
        const double current = variable == "QT_SCALE_FACTOR" ? factor : ratio / factor;
        range = (variable == "QT_SCALE_FACTOR" ? "it" : "this screen's factor, " + number(current) + ",")
            + " must be from " + number(current * down) + " to " + number(current * up);
    } else {
        // A resolution: Qt takes its multiples of 96 dpi, rounded down below three quarters, as
        // the device pixel ratio and leaves the rest to the logical resolution, so the window
        // grows by steps and not always. Each whole resolution is tried as Qt would take it.
        const auto fits = [&](int dpi) {
            const int multiple = std::max(1, (4 * dpi + 96) / (4 * 96));
            const int logical = static_cast<int>(std::lround(static_cast<double>(dpi) / multiple));
            const LayoutScale tried = computeLayoutScale(
                logical, [](int fontHeight) { return QFontMetrics(fontOfHeight(fontHeight)).height(); });
            const double device = multiple * factor;
            return tried.textHeight * device >= kLeastTextHeight && tried.length(kClientWidth) * device <= largest
                && tried.length(kClientHeight) * device <= tallest;
        };
        constexpr int kHighest = 100'000;
        int lowest = 1;
        while (lowest < kHighest && !fits(lowest))
            ++lowest;
        // The highest that fits, past any step back.
        int highest = lowest;
        for (int dpi = lowest; dpi <= std::min(kHighest, 8 * highest + 96); ++dpi)
            if (fits(dpi))
                highest = dpi;
        range = lowest < kHighest ? "it must be from " + std::to_string(lowest) + " to " + std::to_string(highest)
                                  : "no resolution fits the window on this screen";
    }
    return refuse(named(variable, shown) + " is out of range here: " + range + ", where the text is at least "
        + number(kLeastTextHeight) + " pixels high and the window at most " + number(kScreens) + " times the screen "
        + screenText(area));
}
