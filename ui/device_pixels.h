#pragma once

// Where lines and edges fall in device pixels. A logical pixel of line becomes the same whole
// number of device pixels everywhere, and every edge lies on a device pixel: at a fractional pixel
// ratio the fills between take up the difference. At a whole ratio this is the logical geometry
// itself.

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace shuntline::ui {

class DevicePixels {
public:
    explicit DevicePixels(const QPainter& painter)
        : ratio_(painter.device()->devicePixelRatioF())
        , dx_(painter.deviceTransform().dx())
        , dy_(painter.deviceTransform().dy())
        , line_(std::max(1.0, std::round(ratio_)) / ratio_)
    {}
    // The nearest logical position on a device pixel, across and down.
    [[nodiscard]] qreal x(qreal logical) const { return (std::round(logical * ratio_ + dx_) - dx_) / ratio_; }
    [[nodiscard]] qreal y(qreal logical) const { return (std::round(logical * ratio_ + dy_) - dy_) / ratio_; }
    // One device pixel, in logical units.
    [[nodiscard]] qreal pixel() const { return 1 / ratio_; }
    // A logical pixel of line, in logical units.
    [[nodiscard]] qreal line() const { return line_; }
    // As many whole device pixels as fit in a logical length, in logical units.
    [[nodiscard]] qreal wholePixelsIn(qreal logical) const { return std::floor(logical * ratio_) / ratio_; }
    // A logical rectangle with its edges on device pixels.
    [[nodiscard]] QRectF snapped(const QRect& logical) const
    {
        return between(x(logical.left()), y(logical.top()), x(logical.left() + logical.width()),
            y(logical.top() + logical.height()));
    }
    // From one snapped position to another.
    [[nodiscard]] static QRectF between(qreal left, qreal top, qreal right, qreal bottom)
    {
        return {QPointF(left, top), QPointF(right, bottom)};
    }

private:
    qreal ratio_;
    qreal dx_;
    qreal dy_;
    qreal line_;
};

} // namespace shuntline::ui
