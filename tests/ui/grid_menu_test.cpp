// The grid's menu and the history of the moves: what a keyboard user finds and takes back.

#include "tests/support/form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>

namespace shuntline::ui {
namespace {

using grid::RowSpan;
using testing::Form;

class GridMenu : public Form {
protected:
    // The entries as the menu shows them: text, keys, whether they can be chosen.
    [[nodiscard]] QStringList entries() const
    {
        QStringList shown;
        for (const QAction* action : form.gridMenu()->actions()) {
            if (action->isSeparator())
                continue;
            shown.append(QStringLiteral("%1 [%2]%3")
                             .arg(action->text(), action->shortcut().toString(QKeySequence::PortableText),
                                 action->isEnabled() ? QString() : QStringLiteral(" off")));
        }
        return shown;
    }
    QMenu* openMenu()
    {
        QMenu* menu = form.gridMenu();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "the menu did not open";
        return menu;
    }
    void closeMenu()
    {
        QMenu* menu = form.gridMenu();
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000)) << "Escape left the menu open";
    }
};

// The six commands named as their buttons, with their keys, then Copy, Undo and Redo with theirs;
// what would do nothing is off while the menu shows, and the keys work again once it has gone.
TEST_F(GridMenu, NamesEveryCommandWithItsKeyAndOffersWhatWouldDoSomething)
{
    struct At {
        std::int32_t row;
        const char* off; // the move entries that would do nothing there
    };
    const At places[] = {{1, "UTP"}, {10, ""}, {19, "DBN"}};
    for (const At& at : places) {
        grid().setRow(at.row);
        form.StringGrid1View->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.StringGrid1View, Qt::Key_Menu);
        openMenu();
        const auto off = [&at](char which) { return QString::fromLatin1(std::strchr(at.off, which) ? " off" : ""); };
        EXPECT_EQ(entries(),
            (QStringList{QStringLiteral("Up one row [Alt+Up]") + off('U'),
                QStringLiteral("Down one row [Alt+Down]") + off('D'),
                QStringLiteral("Up one page [Alt+PgUp]") + off('P'),
                QStringLiteral("Down one page [Alt+PgDown]") + off('N'),
                QStringLiteral("Up to top [Alt+Home]") + off('T'),
                QStringLiteral("Down to bottom [Alt+End]") + off('B'), QStringLiteral("Copy [Ctrl+C]"),
                QStringLiteral("Undo [Ctrl+Z] off"), QStringLiteral("Redo [Ctrl+Shift+Z] off")}))
            << "at row " << at.row;
        closeMenu();
        EXPECT_EQ(grid().Row(), at.row);
    }
    // Closed, every key works as before: at the bottom, Alt+End still says why nothing moved (with
    // the grid focused, the grid itself reads the row).
    const testing::Told told(form);
    QTest::keyClick(form.StringGrid1View, Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(told.notifications, QStringList{QStringLiteral("Already at the bottom: row 19 of 19")});
    EXPECT_TRUE(errors.empty());
}

// A right-click opens the menu where the pointer is and leaves the current row and the selection;
// Shift+F10 opens it as the Menu key does; an entry does what its button does.
TEST_F(GridMenu, OpensWithoutChangingTheSelectionAndItsEntriesDoWhatTheButtonsDo)
{
    grid().setRow(3);
    grid().keyMoveTo(5, true);
    // The right button's press and release, and the menu event that the window system makes of them.
    QTest::mouseClick(gridViewport(), Qt::RightButton, {}, rowPoint(8));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, rowPoint(8), gridViewport()->mapToGlobal(rowPoint(8)));
    QApplication::sendEvent(gridViewport(), &rightClick);
    QMenu* menu = openMenu();
    // At the pointer, moved only as far as the screen's edge asks.
    EXPECT_EQ(menu->pos().y(), gridViewport()->mapToGlobal(rowPoint(8)).y()) << "the menu opens at the pointer";
    EXPECT_EQ(grid().Row(), 5);
    EXPECT_EQ(grid().Selection(), (RowSpan{3, 5}));
    closeMenu();
    EXPECT_EQ(grid().Selection(), (RowSpan{3, 5})) << "Escape changed nothing";

    form.StringGrid1View->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.StringGrid1View, Qt::Key_F10, Qt::ShiftModifier);
    openMenu();
    const testing::Told told(form);
    menu->actions().at(1)->trigger(); // "Down one row"
    EXPECT_EQ(grid::testing::rowOrder(grid()), grid::testing::movedOrder(5, 6));
    EXPECT_EQ(grid().Row(), 6);
    EXPECT_TRUE(grid::testing::rowsIntact(grid()));
    EXPECT_EQ(told.notifications, QStringList{QStringLiteral("Row 6 of 19")}) << "the grid, focused, reads the row";
    EXPECT_TRUE(errors.empty());
}

// Each command that moved rows is one step; a command that did nothing is none; undo and redo put
// back the rows, their record numbers, the current row and the selection, and say so.
TEST_F(GridMenu, MovesUndoAndRedoStepByStep)
{
    const testing::Told told(form);
    grid().setRow(5);
    form.UpBtn->click();     // 5 to 4
    form.UpBtn->click();     // 4 to 3
    form.BottomBtn->click(); // 3 to 19
    form.BottomBtn->click(); // already there: no step
    EXPECT_EQ(form.history()->count(), 3);

    form.StringGrid1View->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form.StringGrid1View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid::testing::rowOrder(grid()), grid::testing::startOrder());
    EXPECT_TRUE(grid::testing::rowsIntact(grid()));
    EXPECT_EQ(grid().Row(), 5);
    EXPECT_EQ(grid().Selection(), (RowSpan{5, 5}));
    // The message names where the row now stands; the focused grid reads its cells after it.
    EXPECT_EQ(told.notifications.constLast(), QStringLiteral("Undone: Row 5 of 19"));

    QTest::keyClick(form.StringGrid1View, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid::testing::rowOrder(grid()), grid::testing::movedOrder(5, 4));
    EXPECT_EQ(told.notifications.constLast(), QStringLiteral("Redone: Row 4 of 19"));
    QTest::keyClick(form.StringGrid1View, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid::testing::rowOrder(grid()), grid::testing::movedOrder(5, 3));

    // A timing run is one step, which takes the grid back to before the run.
    form.setCounter(std::make_unique<testing::SteppingCounter>(1000, 1));
    grid().setRow(7);
    grid().keyMoveTo(9, true);
    const std::vector<int> beforeRun = grid::testing::rowOrder(grid());
    form.TimingBtn->click();
    QTest::keyClick(form.StringGrid1View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid::testing::rowOrder(grid()), beforeRun);
    EXPECT_EQ(grid().Row(), 9);
    EXPECT_EQ(grid().Selection(), (RowSpan{7, 9}));

    // Nothing left to take back: said, and nothing changes.
    QTest::keyClick(form.StringGrid1View, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.StringGrid1View, Qt::Key_Z, Qt::ControlModifier);
    const std::vector<int> bottom = grid::testing::rowOrder(grid());
    QTest::keyClick(form.StringGrid1View, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(told.notifications.constLast(), QStringLiteral("Nothing to undo"));
    EXPECT_EQ(grid::testing::rowOrder(grid()), bottom);

    // From a button, the message reads how the row begins as well.
    form.UpBtn->click();
    form.TimingBtn->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.TimingBtn, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(told.notifications.constLast(), QStringLiteral("Undone: Row 5 of 19: 5, EEEE1, EEEE2"));

    // In the text panel, Ctrl+Z is the panel's own.
    form.UpBtn->click();
    const int steps = form.history()->index();
    form.Memo1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.Memo1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.history()->index(), steps) << "the panel's Ctrl+Z undid a move";
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace shuntline::ui
