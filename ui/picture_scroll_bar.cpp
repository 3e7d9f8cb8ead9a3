#include "ui/picture_scroll_bar.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QPainter>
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

bool PictureScrollBar::atRest()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio))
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
    const QStyleOptionSlider option = restingOption();
    const Look look{size(), option.minimum, option.maximum, option.sliderPosition, option.pageStep, option.singleStep,
        static_cast<int>(option.state), option.orientation, option.direction, option.upsideDown, palette().cacheKey(),
        devicePixelRatioF(), style()};

    auto found = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.look == look; });
    if (found == pictures_.end()) {
        if (pictures_.size() >= kPictureLimit)
            pictures_.erase(pictures_.begin());
        // Opaque, so that drawing it is a copy, not a blend.
        QImage image(size() * look.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(look.ratio);
        QPainter painter(&image);
        // What a painter on the bar itself starts with: some styles draw patterns on the
        // painter's background.
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        painter.fillRect(rect(), painter.background());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.end();
        pictures_.push_back({look, QPixmap::fromImage(image)});
        found = std::prev(pictures_.end());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, found->pixmap);
}

} // namespace shuntline::ui
