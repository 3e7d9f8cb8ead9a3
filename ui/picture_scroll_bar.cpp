#include "ui/picture_scroll_bar.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace shuntline::ui {

namespace {
// A few places, each at rest and in a few states, with room to spare.
constexpr std::size_t kPictureLimit = 32;

bool coversEveryPixel(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}
} // namespace

PictureScrollBar::PictureScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{}

QStyleOptionSlider PictureScrollBar::restingOption() const
{
    // What QScrollBar paints while no part of it is pressed or under the pointer.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    return option;
}

void PictureScrollBar::paintEvent(QPaintEvent* event)
{
    // Hover and presses are QScrollBar's own to draw.
    if (underMouse() || QWidget::mouseGrabber() == this || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    const QStyleOptionSlider option = restingOption();
    const Look look{size(), option.minimum, option.maximum, option.sliderPosition, option.pageStep, option.singleStep,
        static_cast<int>(option.state), palette().cacheKey(), devicePixelRatioF(), style()};

    auto found = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.look == look; });
    if (found == pictures_.end()) {
        if (pictures_.size() >= kPictureLimit)
            pictures_.erase(pictures_.begin());
        QPixmap pixmap(size() * look.ratio);
        pixmap.setDevicePixelRatio(look.ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.end();
        // A style that covers every pixel of the bar spares the repaint of what lies behind
        // it, the grid's frame among it, each time the bar changes; a picture with no
        // transparency is then copied, not blended.
        const bool opaque = coversEveryPixel(pixmap);
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        if (opaque)
            pixmap = QPixmap::fromImage(pixmap.toImage().convertToFormat(QImage::Format_RGB32));
        pictures_.push_back({look, std::move(pixmap)});
        found = std::prev(pictures_.end());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, found->pixmap);
}

} // namespace shuntline::ui
