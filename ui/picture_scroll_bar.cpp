#include "ui/picture_scroll_bar.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace shuntline::ui {

namespace {
// A few places, each at rest and in a few states, with room to spare.
constexpr std::size_t kPictureLimit = 32;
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

bool PictureScrollBar::arrowsApart() const
{
    return devicePixelRatioF() != std::floor(devicePixelRatioF());
}

bool PictureScrollBar::fusionDraws() const
{
    const QStyle* drawing = style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing))
        drawing = proxy->baseStyle();
    return drawing->inherits("QFusionStyle");
}

bool PictureScrollBar::atRest()
{
    if (arrowsApart() && !fusionDraws())
        return false;
    if (underMouse() || QWidget::mouseGrabber() == this || isSliderDown()) {
        sinceActive_.start();
        return false;
    }
    // Qt's styles animate a widget through animations that are its children; other styles may
    // animate it on their own for as long as they say their animations take.
    const auto animations = findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
    if (std::any_of(animations.begin(), animations.end(),
            [](const QAbstractAnimation* a) { return a->state() == QAbstractAnimation::Running; }))
        return false;
    const int animationTime = style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this);
    return !sinceActive_.isValid() || sinceActive_.hasExpired(animationTime);
}

void PictureScrollBar::changeEvent(QEvent* event)
{
    // A style that goes may leave its address to the next one.
    if (event->type() == QEvent::StyleChange)
        pictures_.clear();
    QScrollBar::changeEvent(event);
}

void PictureScrollBar::paintEvent(QPaintEvent* event)
{
    // Set here, not as the bar is made: the scroll area that adopts it and the style that
    // polishes it may clear it again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!atRest()) {
        {
            QPainter background(this);
            background.fillRect(rect(), palette().brush(backgroundRole()));
        }
        QScrollBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The picture starts on the device pixel at or before the bar's corner, and the bar lies on
    // it as far past that pixel as on the window: between whole pixel ratios its edges then fall
    // on the same device pixels as there, and the copy is whole pixels onto whole pixels.
    const QTransform onWindow = painter.deviceTransform();
    const QPointF past(onWindow.dx() - std::floor(onWindow.dx()), onWindow.dy() - std::floor(onWindow.dy()));
    const qreal ratio = devicePixelRatioF();
    QStyleOptionSlider option = restingOption();
    constexpr QStyle::SubControls arrows = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;
    const bool apart = arrowsApart();
    if (apart)
        option.subControls &= ~arrows;
    const Look look{size(), option.minimum, option.maximum, option.sliderPosition, option.pageStep, option.singleStep,
        static_cast<int>(option.state), option.orientation, option.direction, option.upsideDown, palette().cacheKey(),
        ratio, past.x(), past.y(), style()};

    auto found = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.look == look; });
    if (found == pictures_.end()) {
        if (pictures_.size() >= kPictureLimit)
            pictures_.erase(pictures_.begin());
        // Opaque, so that drawing it is a copy, not a blend.
        QImage image(static_cast<int>(std::ceil(past.x() + width() * ratio)),
            static_cast<int>(std::ceil(past.y() + height() * ratio)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter offscreen(&image);
        offscreen.translate(past / ratio);
        // What a painter on the bar itself starts with: some styles draw patterns on the
        // painter's background.
        offscreen.setBackground(palette().brush(backgroundRole()));
        offscreen.setPen(palette().color(foregroundRole()));
        offscreen.setFont(font());
        offscreen.fillRect(rect(), offscreen.background());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &offscreen, this);
        offscreen.end();
        pictures_.push_back({look, std::move(image)});
        found = std::prev(pictures_.end());
    }
    painter.drawImage(-past / ratio, found->image);
    if (apart) {
        // Smoothed, as Fusion draws them once it has drawn the rest of the bar.
        option.subControls = arrows;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
}

} // namespace shuntline::ui
