#pragma once

// The program's one window: the text panel, the demonstration grid, the move buttons, the
// timing buttons, the record-number listing and the footer that opens the web site.

#include "grid/demo_contents.h"
#include "grid/grid_state.h"
#include "grid/string_grid.h"
#include "grid/string_list.h"
#include "timing/counter.h"
#include "timing/format.h"
#include "ui/error_report.h"
#include "ui/layout.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QUndoStack;

namespace shuntline::ui {

class Announcement;
class BitButton;
class ClickLabel;
class Panel;
class Memo;
class PushButton;
class StringGridWidget;

class TForm1 final : public QWidget {
    Q_OBJECT
public:
    // Builds the controls, scales the layout to the screen and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);

    ClickLabel* StaticText1 = nullptr;
    Panel* Panel1 = nullptr;
    Memo* Memo1 = nullptr;
    // Goes before the widgets, which then show an empty grid until they go too.
    grid::TStringGrid StringGrid1{grid::kDemoGridDimensions};
    StringGridWidget* StringGrid1View = nullptr;
    BitButton* DownBtn = nullptr;
    BitButton* UpBtn = nullptr;
    BitButton* DownPageBtn = nullptr;
    BitButton* UpPageBtn = nullptr;
    BitButton* TopBtn = nullptr;
    BitButton* BottomBtn = nullptr;
    ClickLabel* Label1 = nullptr;
    PushButton* TimingBtn = nullptr;
    PushButton* TimingBtn2 = nullptr;
    PushButton* DravelBtn = nullptr;

    // The event handlers; none of them uses its sender.
    void StaticText1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void UpBtnClick(QObject* Sender);
    void DownBtnClick(QObject* Sender);
    void UpPageBtnClick(QObject* Sender);
    void DownPageBtnClick(QObject* Sender);
    void TopBtnClick(QObject* Sender);
    void BottomBtnClick(QObject* Sender);
    void TimingBtnClick(QObject* Sender);
    void TimingBtn2Click(QObject* Sender);
    void DravelBtnClick(QObject* Sender);

    [[nodiscard]] const LayoutScale& layoutScale() const { return scale_; }
    // What a screen reader was last told a command did.
    [[nodiscard]] Announcement* announcement() const { return announcement_; }
    [[nodiscard]] const grid::TStringList* tempList() const { return TempList.get(); }
    // The grid's menu: the six move commands, Copy, Undo and Redo, each with its key.
    [[nodiscard]] QMenu* gridMenu() const { return gridMenu_; }
    // The commands that moved rows, to undo and redo.
    [[nodiscard]] QUndoStack* history() const { return history_; }

    // For tests: where handler failures go, and the counter that the timing runs read.
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }
    void setCounter(std::unique_ptr<timing::Counter> counter) { counter_ = std::move(counter); }
    // For tests: where the decimal symbol is read from (the user's locale by default).
    void setDecimalSymbolSource(std::function<QString()> source);
    [[nodiscard]] const timing::FormatSettings& formatSettings() const { return formatSettings_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseScale();
    void buildControls();
    void bindEvents();
    void applyLayout();
    void fitGridColumns();
    // Puts the controls where the layout has them, left to right, or mirrored about the panel's
    // centre line where the window runs right to left.
    void placeForDirection();
    [[nodiscard]] QWidget* widgetOf(Control control) const;
    // Centres the outer window, the client area grown by the frame, on its screen.
    void centre(const QMargins& frame);
    void readDecimalSymbol();
    // The text panel's paper and text and the footer link's colour, readable under this palette.
    void applyFixedColours();
    // Runs a handler as the event loop would: a failure is reported and goes no further.
    void handle(void (TForm1::*handler)(QObject*), QObject* sender);
    // Moves the current row as the command named `command` does, a step of the history if it moved.
    void moveSelectedRow(std::int32_t toRow, const QString& command);
    void moveAndTell(std::int32_t toRow, const QString& command);
    // Runs a command that tells a screen reader what it did, so that that message is the first
    // thing said of it.
    void tellingOnce(const std::function<void()>& command) const;
    // A step of the history where the grid is not as it was before.
    void recordStep(grid::GridState before, const QString& command);
    void undoStep();
    void redoStep();
    // The menu's entries that would do nothing are off while it shows, and on again after, so
    // that their keys still say why nothing moved.
    void offerWhatWouldDoSomething(bool menuShown);
    [[nodiscard]] QString currentRowText(const QString& prefix) const;
    // The list that FormCreate made, for the moves to share.
    [[nodiscard]] grid::TStringList& preallocatedList();
    // Tells a screen reader where the current row now stands and how it begins; `unmoved` says
    // why the row stayed where it was, where it did.
    void announceCurrentRow(const QString& unmoved);

    std::unique_ptr<grid::TStringList> TempList;
    Announcement* announcement_ = nullptr;
    QUndoStack* history_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    // Up one row, Down one row, Up one page, Down one page, Up to top, Down to bottom.
    std::array<QAction*, 6> moveActions_{};
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    LayoutScale scale_;
    // Where the controls stand on the panel, left to right.
    std::vector<std::pair<QWidget*, QRect>> leftToRight_;
    ErrorReporter reportError_;
    std::unique_ptr<timing::Counter> counter_;
    std::function<QString()> decimalSymbolSource_;
    timing::FormatSettings formatSettings_;
    bool shownBefore_ = false;
};

} // namespace shuntline::ui
