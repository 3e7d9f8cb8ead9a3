#include "ui/controls.h"

#include "ui/arrow_glyph.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>

#include <cmath>
#include <cstdlib>

namespace shuntline::ui {

namespace {
constexpr int kGlyphSpacing = 4;
}

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own; Enter clicks a focused button as well.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

BitButton::BitButton(const QString& text, const QImage& bitmap, QWidget* parent)
    : PushButton(text, parent)
    , normal_(glyphPicture(bitmap, false))
    , disabled_(glyphPicture(bitmap, true))
{}

void BitButton::keyPressEvent(QKeyEvent* event)
{
    const bool down = event->key() == Qt::Key_Down;
    if ((!down && event->key() != Qt::Key_Up) || event->modifiers() != Qt::NoModifier) {
        PushButton::keyPressEvent(event);
        return;
    }
    // The nearest button in that direction that stands across from this one; none past the ends.
    BitButton* nearest = nullptr;
    for (BitButton* other : parentWidget()->findChildren<BitButton*>(Qt::FindDirectChildrenOnly)) {
        const QRect there = other->geometry();
        const bool across = there.left() <= geometry().right() && there.right() >= geometry().left();
        const bool beyond = down ? there.top() > geometry().top() : there.top() < geometry().top();
        if (other == this || !across || !beyond || !other->isVisible() || !other->isEnabled())
            continue;
        if (nearest == nullptr || std::abs(there.top() - y()) < std::abs(nearest->y() - y()))
            nearest = other;
    }
    if (nearest != nullptr)
        nearest->setFocus(Qt::TabFocusReason);
}

const QImage& BitButton::glyphAt(qreal ratio)
{
    const bool disabled = !isEnabled();
    if (scaled_.isNull() || scaled_.devicePixelRatio() != ratio || scaledDisabled_ != disabled) {
        scaled_ = glyphAtRatio(disabled ? disabled_ : normal_, ratio);
        scaledDisabled_ = disabled;
    }
    return scaled_;
}

QSize BitButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + kGlyphSize + kGlyphSpacing + 16, std::max(text.height(), kGlyphSize) + 8};
}

BitButton::Placement BitButton::placement() const
{
    // Picture and text together, centred; a pressed button shifts them as the style says.
    QStyleOptionButton option;
    initStyleOption(&option);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const bool pressed = isDown();
    return {(width() - (kGlyphSize + kGlyphSpacing + textWidth)) / 2.0, textWidth,
        pressed ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this) : 0,
        pressed ? style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this) : 0};
}

QRectF BitButton::glyphRect() const
{
    return glyphRect(placement());
}

QRectF BitButton::glyphRect(const Placement& at) const
{
    // On whole device pixels, so that the picture's pixels meet the screen's.
    const qreal ratio = devicePixelRatioF();
    const auto onDevicePixels = [ratio](qreal position) { return std::round(position * ratio) / ratio; };
    return {onDevicePixels(at.left + at.shift), onDevicePixels((height() - kGlyphSize) / 2.0 + at.shiftDown),
        kGlyphColumns, kGlyphSize};
}

void BitButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // The picture keeps its own pixels, on whole device pixels at any pixel ratio.
    const Placement at = placement();
    painter.drawImage(glyphRect(at).topLeft(), glyphAt(devicePixelRatioF()));
    const QRect textRect(
        static_cast<int>(at.left + kGlyphSize + kGlyphSpacing) + at.shift, at.shiftDown, at.textWidth + 1, height());
    painter.drawItemText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

ClickLabel::ClickLabel(const QString& text, QWidget* parent, Kind kind) : QLabel(text, parent), kind_(kind)
{}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        this->click();
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Text set or edited away from addLine: an empty document then holds no lines.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!adding_)
            noLines_ = document()->isEmpty();
    });
}

QTextCursor Memo::endCursor() const
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

void Memo::addLine(const QString& line)
{
    const QScopedValueRollback<bool> adding(adding_, true);
    QTextCursor cursor = batches_ > 0 ? batch_ : endCursor();
    cursor.movePosition(QTextCursor::End);
    // A panel with no lines has one empty block already; the first line goes into it.
    if (!noLines_)
        cursor.insertBlock();
    cursor.insertText(line);
    noLines_ = false;
    if (batches_ > 0)
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

void Memo::clearLines()
{
    if (batches_ == 0) {
        clear();
        return;
    }
    const QScopedValueRollback<bool> adding(adding_, true);
    batch_.select(QTextCursor::Document);
    batch_.removeSelectedText();
    noLines_ = true;
}

Memo::Batch::Batch(Memo& memo) : memo_(memo)
{
    if (memo_.batches_++ == 0) {
        memo_.batch_ = memo_.endCursor();
        memo_.batch_.beginEditBlock();
    }
}

Memo::Batch::~Batch()
{
    if (--memo_.batches_ > 0)
        return;
    {
        const QScopedValueRollback<bool> adding(memo_.adding_, true);
        memo_.batch_.endEditBlock();
    }
    memo_.setTextCursor(memo_.endCursor());
    memo_.ensureCursorVisible();
}

QStringList Memo::lines() const
{
    QStringList result;
    if (noLines_)
        return result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result.append(block.text());
    return result;
}

Announcement::Announcement(QWidget* parent) : QWidget(parent), text_(new QLabel(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    text_->setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::say(const QString& message)
{
    // A screen reader speaks a notification as it comes into view; the last one goes first, so
    // that each message comes into view anew. The message is the text of a label inside it, which
    // Orca reads for both speech and braille; the notification itself has no name, which would
    // make the label a repeat of it, and no braille.
    hide();
    text_->setText(message);
    show();
}

} // namespace shuntline::ui
