// What assistive technology reads of the window: names, and the grid as a table of cells.

#include "shuntline/project.h"
#include "tests/support/form_fixture.h"

#include "ui/held_accessibility_events.h"

#include <QAccessible>
#include <QScrollBar>

namespace shuntline::ui {
namespace {

using testing::Form;
using testing::SteppingCounter;
using testing::Told;

// What a screen reader would be told an object is called. The interface is used unchecked, so this
// is only for objects that have one.
QString nameOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// Does nothing with an event; what counts is its address, which the test compares with the
// installed hook to see that nobody swapped it.
void ignoreEvent(QAccessibleEvent*)
{}

// The hook Qt calls for every accessibility event now.
QAccessible::UpdateHandler installedHook()
{
    // Installing a handler returns the one before it, so the current hook is read by putting null
    // in its place. It must go back at once, or events would reach no hook from here on.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(current);
    return current;
}

// Holds nest and overlap: each holds its widget's until it ends, the others' go on, and Qt's hook
// for events is never touched. (That the events then flow, and how many, the screen reader test
// counts over AT-SPI.)
TEST(HeldEvents, AHoldInsideAHoldHoldsUntilBothHaveEndedAndLeavesQtsHookAlone)
{
    QWidget grid;
    QWidget other;
    // The hook belongs to the whole process, so the one found here is kept and put back at the end
    // for the tests that follow.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(ignoreEvent);
    {
        const HeldAccessibilityEvents outer(&grid);
        {
            // Two holds now lie on one widget and a single one on the other. Leaving this block
            // ends one of each, so the first widget is still held and the second is free.
            const HeldAccessibilityEvents inner(&grid);
            const HeldAccessibilityEvents alongside(&other);
            EXPECT_TRUE(HeldAccessibilityEvents::held(&grid));
            EXPECT_TRUE(HeldAccessibilityEvents::held(&other));
        }
        EXPECT_TRUE(HeldAccessibilityEvents::held(&grid)) << "the outer hold still holds";
        EXPECT_FALSE(HeldAccessibilityEvents::held(&other));
        EXPECT_EQ(installedHook(), &ignoreEvent);
    }
    EXPECT_FALSE(HeldAccessibilityEvents::held(&grid));
    EXPECT_EQ(installedHook(), &ignoreEvent) << "Qt's hook is as it was";
    QAccessible::installUpdateHandler(previous);
}

// While the grid's events are held, its scroll bar's box follows the grid and its value, which
// the bar tells of at every change, stays; the value catches up as the outcome is told, and after
// a timing run.
TEST_F(Form, TheScrollBarsValueCatchesUpOnceAHoldEnds)
{
    QScrollBar* bar = form.StringGrid1View->verticalScrollBar();
    {
        const HeldAccessibilityEvents held(form.StringGrid1View);
        // The top row starts at 1, below the fixed header row. The slider's position goes to 5
        // with the grid, while the value keeps the 1 it had before the hold.
        grid().setTopRow(5);
        EXPECT_EQ(bar->sliderPosition(), 5);
        EXPECT_EQ(bar->value(), 1);
    }
    form.StringGrid1View->announceState();
    EXPECT_EQ(bar->value(), 5);

    // Each reading is one tick after the last at 1000 ticks a second, so the timing run measures
    // the same on any machine.
    form.setCounter(std::make_unique<SteppingCounter>(1000, 1));
    click(form.TimingBtn);
    // Compared with the grid and not with a number, as only their agreement matters here, wherever
    // the run leaves the rows.
    EXPECT_EQ(bar->value(), grid().TopRow());
    EXPECT_EQ(bar->sliderPosition(), grid().TopRow());
}

TEST_F(Form, EveryControlHasAnAccessibleName)
{
    EXPECT_EQ(nameOf(form.DownBtn), "Down one row");
    EXPECT_EQ(nameOf(form.BottomBtn), "Down to bottom");
    EXPECT_EQ(nameOf(form.TimingBtn2), "Run timing (Hide grid)");
    EXPECT_EQ(nameOf(form.DravelBtn), "Dravel's button");
    EXPECT_EQ(nameOf(form.Label1), "Move selected row");
    EXPECT_EQ(nameOf(form.StringGrid1View), "Demonstration grid");
    EXPECT_EQ(nameOf(form.Memo1), "Output");
    // Only asked not to be empty, so the footer's wording can change without breaking this test.
    EXPECT_FALSE(nameOf(form.StaticText1).isEmpty());
}

TEST_F(Form, GridReadsAsATableThatFollowsTheMoves)
{
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.StringGrid1View);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    // The header is not counted among the table's rows: 20 grid rows less 1 make 19, and table row
    // r is grid row r + 1. So cell (18, 4) is in grid row 19, whose letter is the 19th, S.
    EXPECT_EQ(table->rowCount(), 19);
    EXPECT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->columnDescription(0), "Column 1");
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "1");
    EXPECT_EQ(table->cellAt(18, 4)->text(QAccessible::Name), "SSSS4");
    EXPECT_EQ(table->selectedRows(), QList<int>{0});

    click(form.DownBtn);

    // The move from grid row 1 to 2 brings the row numbered 2 up to table row 0. The moved row is
    // found at table row 1 with its texts, and the selection has gone with it.
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "2");
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "1");
    EXPECT_EQ(table->cellAt(1, 3)->text(QAccessible::Name), "AAAA3");
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    QAccessibleTableCellInterface* moved = table->cellAt(1, 2)->tableCellInterface();
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->isSelected());
    ASSERT_EQ(moved->columnHeaderCells().size(), 1);
    EXPECT_EQ(moved->columnHeaderCells()[0]->text(QAccessible::Name), "Column 3");
    EXPECT_EQ(moved->rowIndex(), 1);
    // Child indexes do count the header's cells, unlike table rows. Table row 1 is the third line
    // of children, so two lines of 5 come before it, and column 2 gives 12.
    EXPECT_EQ(grid->indexOfChild(table->cellAt(1, 2)), 2 * 5 + 2);

    // The focused child is the cell in column 0 of the current row, which shows "1" after the
    // move. Keyboard focus needs an active window, which the fixture has seen to.
    form.StringGrid1View->setFocus();
    ASSERT_NE(grid->focusChild(), nullptr);
    EXPECT_EQ(grid->focusChild()->text(QAccessible::Name), "1");
    EXPECT_TRUE(grid->focusChild()->state().focused);
}

TEST_F(Form, TheWindowIsAFrameNamedAfterItsTitle)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "ShuntLine demo");
}

TEST_F(Form, TheFooterIsALinkThatOpensTheSiteAndTheCaptionALabelThatMoves)
{
    QAccessibleInterface* footer = QAccessible::queryAccessibleInterface(form.StaticText1);
    EXPECT_EQ(footer->role(), QAccessible::Link);
    EXPECT_TRUE(footer->state().linked);
    EXPECT_FALSE(footer->state().focusable) << "the footer never takes the focus";
    QAccessibleActionInterface* press = footer->actionInterface();
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The press ends in the fixture's URL catcher, so the address can be checked without a
    // browser.
    press->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(browser.urls.size(), 1U);
    EXPECT_EQ(browser.urls[0], QUrl(QString::fromLatin1(project::kWebSiteUrl)));

    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(form.Label1);
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    QAccessibleActionInterface* captionPress = caption->actionInterface();
    ASSERT_NE(captionPress, nullptr);
    captionPress->doAction(QAccessibleActionInterface::pressAction());
    // Row 19 is the last of the 20, counted from 0.
    EXPECT_EQ(grid().Row(), 19) << "the caption does what Down to bottom does";
}

TEST_F(Form, RowsOutOfViewAreNotShowing)
{
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(form.StringGrid1View)->tableInterface();
    ASSERT_NE(table, nullptr);
    // A cell that is missing counts as not offscreen, so it cannot satisfy the checks that expect
    // a row out of view.
    const auto offscreen = [table](int row, int col) {
        QAccessibleInterface* cell = table->cellAt(row, col);
        return cell != nullptr && cell->state().offscreen;
    };
    EXPECT_FALSE(offscreen(0, 0));
    // Nine data rows fit the view, table rows 0 to 8 at the start, so row 15 lies below it. Moving
    // the row to the bottom scrolls the last row in and the first one out.
    EXPECT_TRUE(offscreen(15, 0));
    click(form.BottomBtn);
    EXPECT_TRUE(offscreen(0, 0));
    EXPECT_FALSE(offscreen(18, 4));
}

TEST_F(Form, TheListingAndTheResultsAreSpokenAndNothingShows)
{
    // Made before the clicks, since it records a message only at the moment it comes into view.
    const Told told(form);
    click(form.DravelBtn);
    form.setCounter(std::make_unique<SteppingCounter>(1000, 1));
    click(form.TimingBtn2);

    ASSERT_EQ(told.notifications.size(), 2);
    EXPECT_EQ(told.notifications[0], "Listing written: Original row numbers x 10 were saved as objects in column 0.");
    // Told while the grid's own events are held back; every figure in one message, so that none
    // cuts another short.
    EXPECT_EQ(told.notifications[1],
        "Hide grid during test. Preallocated temp Stringlist. 100 moves top,bottom,top, etc. = 1.00 ms. "
        "NO Preallocated Temp Stringlist. 100 moves top,bottom,top, etc.= 1.00 ms. "
        "Preallocated temp Stringlist. 100 moves +1 row, -1 row, etc. = 1.00 ms. "
        "NO Preallocated Temp Stringlist. 100 moves +1 row, -1 row, etc.= 1.00 ms");
    // The widget has to count as visible for its messages to be noticed, yet its visible region is
    // empty, so no pixel of the window changes.
    EXPECT_TRUE(form.announcement()->isVisible());
    EXPECT_TRUE(form.announcement()->visibleRegion().isEmpty()) << "a message takes no room on the screen";
}

} // namespace
} // namespace shuntline::ui
