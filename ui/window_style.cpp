#include "ui/window_style.h"

#include "ui/device_pixels.h"
#include "ui/readable_colours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include <cmath>

namespace shuntline::ui {

namespace {

// The edges of outer, as deep as thickness: above and left in one colour, below and right in
// another.
void fillEdges(QPainter& painter, const QRectF& outer, qreal thickness, const QColor& above, const QColor& below)
{
    const qreal left = outer.left();
    const qreal top = outer.top();
    const qreal right = outer.right();
    const qreal bottom = outer.bottom();
    painter.fillRect(DevicePixels::between(left, top, right, top + thickness), above);
    painter.fillRect(DevicePixels::between(left, top, left + thickness, bottom), above);
    painter.fillRect(DevicePixels::between(left + thickness, bottom - thickness, right, bottom), below);
    painter.fillRect(DevicePixels::between(right - thickness, top + thickness, right, bottom), below);
}

// A panel's border on whole device pixels: dark above and left where sunken, light below and
// right, as the style draws it at a whole ratio. What lies between the border and a scroll area's
// viewport takes the viewport's colour.
void drawPanelOnDevicePixels(const QStyleOptionFrame& frame, QPainter& painter, const QWidget* widget)
{
    const DevicePixels device(painter);
    const QRectF edge = device.snapped(frame.rect);
    const qreal border = device.wholePixelsIn(frame.lineWidth);
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) {
        // From the border to a device pixel inside where the viewport starts, which paints over
        // what it covers.
        const QWidget* viewport = area->viewport();
        const QBrush inside = viewport->palette().brush(viewport->backgroundRole());
        const int width = frame.lineWidth;
        const QRectF outer = edge.adjusted(border, border, -border, -border);
        const qreal p = device.pixel();
        const QRectF inner = device.snapped(frame.rect.adjusted(width, width, -width, -width)).adjusted(p, p, -p, -p);
        painter.fillRect(DevicePixels::between(outer.left(), outer.top(), outer.right(), inner.top()), inside);
        painter.fillRect(DevicePixels::between(outer.left(), inner.bottom(), outer.right(), outer.bottom()), inside);
        painter.fillRect(DevicePixels::between(outer.left(), inner.top(), inner.left(), inner.bottom()), inside);
        painter.fillRect(DevicePixels::between(inner.right(), inner.top(), outer.right(), inner.bottom()), inside);
    }
    const bool sunken = frame.state.testFlag(QStyle::State_Sunken);
    fillEdges(painter, edge, border, frame.palette.color(sunken ? QPalette::Dark : QPalette::Light),
        frame.palette.color(sunken ? QPalette::Light : QPalette::Dark));
}

// A ring a logical pixel of line wide just inside rect, on whole device pixels.
void drawRing(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const DevicePixels device(painter);
    fillEdges(painter, device.snapped(rect), device.line(), colour, colour);
}

// The ring on a button: styles shade a button's face lighter and darker than the palette's button
// colour, so the ring stands out from that whole range.
QColor buttonRingColour(const QPalette& palette)
{
    const QColor face = palette.color(QPalette::Button);
    return focusColour(palette, {face.lighter(140), face, face.darker(140)});
}

} // namespace

void WindowStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The styles show a focus frame once the keyboard has moved the focus, not on every click.
    if (element != PE_FrameFocusRect || !option->state.testFlag(State_KeyboardFocusChange))
        return;
    // A frame that says what it is drawn on is drawn on that; one that does not is a button's.
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    const bool onColour = focus != nullptr && focus->backgroundColor.isValid();
    drawRing(*painter, option->rect,
        onColour ? focusColour(option->palette, {focus->backgroundColor}) : buttonRingColour(option->palette));
}

void WindowStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (element == CE_ShapedFrame && frame != nullptr && frame->frameShape == QFrame::Panel
        && frame->state.testAnyFlags(State_Sunken | State_Raised) && ratio != std::floor(ratio)) {
        drawPanelOnDevicePixels(*frame, *painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // Some styles draw a push button's focus frame themselves, in their own way.
    if (element == CE_PushButton && option->state.testFlag(State_HasFocus)
        && option->state.testFlag(State_KeyboardFocusChange))
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            drawRing(
                *painter, subElementRect(SE_PushButtonFocusRect, button, widget), buttonRingColour(option->palette));
    // A text panel shows the focus on its frame, whatever brought it: the caret alone is too
    // little to find.
    if (element == CE_ShapedFrame && frame != nullptr && frame->frameShape == QFrame::StyledPanel
        && frame->state.testFlag(State_HasFocus)) {
        const QColor window = option->palette.color(QPalette::Window);
        drawRing(*painter, option->rect, focusColour(option->palette, {window, window.darker(140)}));
    }
}

namespace {

// Puts WindowStyle back, once the replacement is done, where a platform theme has replaced it.
class StyleKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange && watched->isWidgetType()
            && !qobject_cast<WindowStyle*>(QApplication::style()))
            QMetaObject::invokeMethod(
                this, [] { useWindowStyle(); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void useWindowStyle()
{
    static QPointer<StyleKeeper> keeper;
    if (!keeper) {
        keeper = new StyleKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
    }
    QStyle* current = QApplication::style();
    if (!qobject_cast<WindowStyle*>(current))
        QApplication::setStyle(new WindowStyle(current));
}

} // namespace shuntline::ui
