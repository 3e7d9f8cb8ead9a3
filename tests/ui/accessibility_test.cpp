// What assistive technology reads of the window: names, and the grid as a table of cells.

#include "tests/ui/form_fixture.h"

#include <QAccessible>

namespace shuntline::ui {
namespace {

using testing::Form;

QString nameOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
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
    EXPECT_FALSE(nameOf(form.StaticText1).isEmpty());
}

TEST_F(Form, GridReadsAsATableThatFollowsTheMoves)
{
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.StringGrid1View);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 19);
    EXPECT_EQ(table->columnCount(), 5);
    EXPECT_EQ(table->columnDescription(0), "Column 1");
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "1");
    EXPECT_EQ(table->cellAt(18, 4)->text(QAccessible::Name), "SSSS4");
    EXPECT_EQ(table->selectedRows(), QList<int>{0});

    click(form.DownBtn);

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
    EXPECT_EQ(grid->indexOfChild(table->cellAt(1, 2)), 2 * 5 + 2);

    form.StringGrid1View->setFocus();
    ASSERT_NE(grid->focusChild(), nullptr);
    EXPECT_EQ(grid->focusChild()->text(QAccessible::Name), "1");
    EXPECT_TRUE(grid->focusChild()->state().focused);
}

} // namespace
} // namespace shuntline::ui
