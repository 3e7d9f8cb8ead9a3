#pragma once

// The window's small controls: push buttons that click on Enter as on Space, buttons with a
// picture beside the caption, labels that report a click, the text panel, and the notification
// that a screen reader reads out.

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QUndoStack>

namespace shuntline::ui {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The picture stands before the caption (left of it, or right where the window runs right to
// left); both are centred together, 4 pixels apart.
class BitButton final : public PushButton {
    Q_OBJECT
public:
    BitButton(const QString& text, const QImage& bitmap, QWidget* parent);

    [[nodiscard]] QSize sizeHint() const override;
    // Where the picture stands, its corner on a whole device pixel.
    [[nodiscard]] QRectF glyphRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Up and Down go to the button above or below on the screen, of those with pictures beside it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Placement {
        qreal left;
        int textWidth;
        int shift;
        int shiftDown;
    };
    [[nodiscard]] Placement placement() const;
    [[nodiscard]] QRectF glyphRect(const Placement& at) const;
    // The picture for the button's state at a pixel ratio, made the first time it is needed.
    [[nodiscard]] const QImage& glyphAt(qreal ratio);

    QImage normal_;
    QImage disabled_;
    QImage scaled_;
    bool scaledDisabled_ = false;
};

// The panel that holds the window's controls. Assistive technology sees a panel, not a second
// window, so that a screen reader's review of the window takes in the footer below it as well.
class Panel final : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent) : QFrame(parent) {}
};

// A label that fires clicked() when the mouse is pressed and released over it, or when
// assistive technology presses it. A link label reads as a link there.
class ClickLabel final : public QLabel {
    Q_OBJECT
public:
    enum class Kind { Label, Link };
    ClickLabel(const QString& text, QWidget* parent, Kind kind = Kind::Label);

    [[nodiscard]] Kind kind() const { return kind_; }
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    bool pressed_ = false;
};

// The text panel: word-wrapped text the user may edit, which the program only appends to and
// clears, a line at a time. Undo and redo (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y, the panel's menu) take
// back and redo what the user typed, never what the program wrote: the program's lines are no
// step of the panel's history, and the user's steps before and after them stay.
class Memo final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent);

    // The program's text in place of all there is, as no step of the panel's history.
    void writeText(const QString& text);
    // What the user typed, as steps to undo and redo.
    [[nodiscard]] QUndoStack* typed() const { return typed_; }

    // Appends a line after the last one and scrolls it into view.
    void addLine(const QString& line);
    void clearLines();
    [[nodiscard]] QStringList lines() const;

    // While one lives, the panel's lines change as one edit: the screen and a screen reader hear
    // of it once, as it ends, not line by line (a listing would send a screen reader some ninety
    // events ahead of the message that says what happened).
    class Batch {
    public:
        explicit Batch(Memo& memo);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch(Batch&&) = delete;
        Batch& operator=(Batch&&) = delete;

    private:
        Memo& memo_;
    };

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    [[nodiscard]] QTextCursor endCursor() const;
    // A change of the document's text: the user's is a step; the program's and the steps' own
    // replays are none.
    void changed(int position, int removed, int added);
    // Puts `text` where [position, position + length) stands, as no step of the history.
    void replace(int position, int length, const QString& text);
    [[nodiscard]] static bool isUndo(const QKeyEvent* event);
    [[nodiscard]] static bool isRedo(const QKeyEvent* event);

    QUndoStack* typed_;
    // The document's text as it stood before its last change, to know what a change removed.
    QString before_;
    bool replaying_ = false;
    QTextCursor batch_;
    int batches_ = 0;

    // An empty document reads the same with no lines and with one empty line; this tells them
    // apart.
    bool noLines_ = true;
    bool adding_ = false;
};

// What a command did, told to assistive technology as a notification, which a screen reader reads
// out wherever the focus is. It takes no room on the screen: nothing visible changes.
class Announcement final : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    void say(const QString& message);

private:
    QLabel* text_;
};

} // namespace shuntline::ui
