#include "ui/controls.h"

#include "ui/arrow_glyph.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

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
    // Right to left, the picture stands right of the caption.
    const qreal left = isRightToLeft() ? at.left + at.textWidth + kGlyphSpacing : at.left;
    return {onDevicePixels(left + at.shift), onDevicePixels((height() - kGlyphSize) / 2.0 + at.shiftDown),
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
    const qreal textLeft = isRightToLeft() ? at.left : at.left + kGlyphSize + kGlyphSpacing;
    const QRect textRect(static_cast<int>(textLeft) + at.shift, at.shiftDown, at.textWidth + 1, height());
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

namespace {

// One step of what the user typed: the text at a place before and after. Typing and deleting, a
// character at a time, gather into one step, as in every editor.
class TypedStep final : public QUndoCommand {
public:
    using Replace = std::function<void(int position, int length, const QString& text)>;

    TypedStep(int position, QString removed, QString added, Replace replace)
        : position_(position)
        , removed_(std::move(removed))
        , added_(std::move(added))
        , replace_(std::move(replace))
    {}

    void undo() override { replace_(position_, static_cast<int>(added_.size()), removed_); }
    void redo() override
    {
        // Pushed once it has been typed.
        if (!std::exchange(typed_, false))
            replace_(position_, static_cast<int>(removed_.size()), added_);
    }
    [[nodiscard]] int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = dynamic_cast<const TypedStep*>(other);
        if (next == nullptr)
            return false;
        const bool typing = removed_.isEmpty() && next->removed_.isEmpty() && next->added_.size() == 1
            && next->position_ == position_ + added_.size() && next->added_ != QStringLiteral("\n");
        const bool erasing = added_.isEmpty() && next->added_.isEmpty() && next->removed_.size() == 1
            && next->position_ + 1 == position_;
        if (typing)
            added_ += next->added_;
        else if (erasing) {
            removed_.prepend(next->removed_);
            position_ = next->position_;
        }
        return typing || erasing;
    }

private:
    int position_;
    QString removed_;
    QString added_;
    Replace replace_;
    bool typed_ = true;
};

} // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), typed_(new QUndoStack(this))
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The panel keeps its own history, of the user's typing alone.
    document()->setUndoRedoEnabled(false);
    // Text set or edited away from addLine: an empty document then holds no lines.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!adding_)
            noLines_ = document()->isEmpty();
    });
    connect(document(), &QTextDocument::contentsChange, this, &Memo::changed);
}

void Memo::writeText(const QString& text)
{
    {
        const QScopedValueRollback<bool> adding(adding_, true);
        setPlainText(text);
    }
    noLines_ = document()->isEmpty();
    typed_->clear();
}

void Memo::changed(int position, int removed, int added)
{
    const QString now = document()->toPlainText();
    // Positions count the document's characters, a line break one of them, as the text does.
    QString removedText = before_.mid(position, removed);
    QString addedText = now.mid(position, added);
    before_ = now;
    if (adding_ || replaying_ || removedText == addedText)
        return; // the program's lines, the history's own replays, or a change of format alone
    typed_->push(new TypedStep(position, std::move(removedText), std::move(addedText),
        [this](int at, int length, const QString& text) { replace(at, length, text); }));
}

void Memo::replace(int position, int length, const QString& text)
{
    const QScopedValueRollback<bool> replaying(replaying_, true);
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setTextCursor(cursor);
}

bool Memo::isUndo(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Undo);
}

bool Memo::isRedo(const QKeyEvent* event)
{
    const QKeyCombination keys = event->keyCombination();
    return event->matches(QKeySequence::Redo) || keys == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
        || keys == (Qt::CTRL | Qt::Key_Y);
}

bool Memo::event(QEvent* event)
{
    // The panel's own Undo and Redo keys, before the window's, which take back moves elsewhere.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = dynamic_cast<QKeyEvent*>(event);
        if (key != nullptr && (isUndo(key) || isRedo(key))) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    if (isUndo(event))
        typed_->undo();
    else if (isRedo(event))
        typed_->redo();
    else
        QPlainTextEdit::keyPressEvent(event);
}

void Memo::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt's own menu, in the user's language, its Undo and Redo taking the panel's history.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    for (QAction* action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        if (!undo && action->objectName() != QLatin1String("edit-redo"))
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(undo ? typed_->canUndo() : typed_->canRedo());
        connect(action, &QAction::triggered, typed_, undo ? &QUndoStack::undo : &QUndoStack::redo);
    }
    menu->exec(event->globalPos());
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
    // What the user typed went with the text, and with it the places its steps stood.
    typed_->clear();
    const QScopedValueRollback<bool> adding(adding_, true);
    if (batches_ == 0) {
        clear();
    } else {
        batch_.select(QTextCursor::Document);
        batch_.removeSelectedText();
    }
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
