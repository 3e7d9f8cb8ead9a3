/*
 * Tests how TStringList takes over entries from a grid row or another list, and how update
 * brackets govern its listeners. OnChanging is told when the outermost bracket opens and OnChange
 * when it closes, with Assign opening a bracket of its own. The tests count these calls and look
 * at the entries, at long texts that several holders share, and at the state left behind when
 * filling the list or a listener throws.
 */
#include "grid/allocation.h"
#include "grid/string_grid.h"
#include "grid/string_list.h"
#include "grid/update_bracket.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace shuntline::grid {
namespace {

TEST(TStringList, AssignReplacesEntriesAndNotifiesOncePerBracket)
{
    TStringGrid grid({3, 2, 0, 1});
    grid.setCells(0, 1, "a");
    grid.setCells(1, 1, "a");
    grid.setObjects(2, 1, recordToObject(-7));

    TStringList list;
    list.Add("left over");
    int changing = 0;
    int changed = 0;
    // The listeners are set after the first Add, so they count only what Assign does.
    list.OnChanging = [&] { ++changing; };
    list.OnChange = [&] { ++changed; };

    list.Assign(grid.Rows(1));

    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), "a");
    EXPECT_EQ(list.Strings(1), "a") << "equal texts are all kept";
    EXPECT_EQ(list.Strings(2), "");
    EXPECT_EQ(objectToRecord(list.Objects(2)), -7);
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(list.Updating());
}

TEST(TStringList, AssignsInsideAnOpenBracketNotifyOnlyWhenItCloses)
{
    TStringGrid grid({2, 3, 0, 1});
    grid.setCells(0, 1, "one");
    grid.setCells(0, 2, "two");
    TStringList other;
    other.Add("other");

    TStringList list;
    int changing = 0;
    int changed = 0;
    list.OnChanging = [&] { ++changing; };
    list.OnChange = [&] { ++changed; };
    // This outer bracket takes in those of the three Assign calls: OnChanging is told here,
    // OnChange at EndUpdate, and only the last content, row 2, is left to be seen.
    list.BeginUpdate();
    list.Assign(grid.Rows(1));
    list.Assign(other);
    list.Assign(grid.Rows(2));
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 0);
    list.EndUpdate();

    EXPECT_EQ(changed, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "two");
}

// Emptied lists keep their storage, so an empty source may or may not have any.
TEST(TStringList, AssignFromAnEmptyListEmptiesIt)
{
    TStringList neverFilled;
    TStringList emptied;
    emptied.Add("x");
    emptied.Clear();
    for (const TStringList* source : {&neverFilled, &emptied}) {
        TStringList list;
        list.Add("left over");
        list.Assign(*source);
        EXPECT_EQ(list.Count(), 0);
        // Goes through the general TStrings type too, where the source is not known to be a list.
        list.Assign(static_cast<const TStrings&>(*source));
        EXPECT_EQ(list.Count(), 0);
    }
}

// Long texts are shared with the source, not copied: each holder keeps its own share.
TEST(TStringList, AssignReplacesEveryEntryAndSharesLongTexts)
{
    const std::string longText = "a text longer than seven bytes";
    TStringList source;
    source.AddObject(longText, recordToObject(1));
    source.AddObject("b", recordToObject(2));
    TStringList list;
    // Four entries against two in the source, so Assign has to drop the surplus, among it a long
    // text.
    for (const char* leftOver : {"one", "two", "three", "a left-over text that is shared"})
        list.Add(leftOver);
    int changed = 0;
    list.OnChange = [&] { ++changed; };
    list.Assign(source);
    ASSERT_EQ(list.Count(), 2) << "nothing of what the list held before stays";
    EXPECT_EQ(list.Strings(0), longText);
    EXPECT_EQ(objectToRecord(list.Objects(1)), 2);
    EXPECT_EQ(changed, 1);

    // A grid row copies from it too, as far as its columns go.
    TStringGrid grid({3, 2, 0, 1});
    grid.setCells(2, 1, "kept");
    // The source has two entries and the row three cells, so the cell in column 2 keeps its text.
    grid.Rows(1).Assign(source);
    // With both lists emptied, the grid row is the last of the three to hold the long text.
    source.Clear();
    list.Clear();
    EXPECT_EQ(grid.Cells(0, 1), longText) << "the row's share outlives the others";
    EXPECT_EQ(grid.Cells(1, 1), "b");
    EXPECT_EQ(grid.Cells(2, 1), "kept");
}

// An error that passes through an open bracket is the one reported, even where a listener fails
// as the bracket closes on the way; a bracket that closes normally passes the listener's on.
TEST(UpdateBracket, AFailingBodyWithAFailingListenerReportsTheBodysError)
{
    TStringGrid grid({2, 2, 0, 1});
    TStringList list;
    list.Add("kept");
    list.OnChange = [] { throw std::runtime_error("listener"); };
    // The row has two cells and the list one entry, so Assign must ask for more storage, and the
    // hook makes that fail. Its bracket then closes while the error is on its way, and the
    // listener throws as well; letting that second error out during unwinding would end the
    // program.
    setAllocationHook([] { throw std::bad_alloc(); });
    EXPECT_THROW(list.Assign(grid.Rows(1)), std::bad_alloc) << "the list could not grow";
    // Taken off at once, so that later allocations do not fail too.
    setAllocationHook(nullptr);
    EXPECT_FALSE(list.Updating());
    EXPECT_EQ(list.Count(), 1);

    try {
        const UpdateBracket bracket(list);
        throw std::logic_error("body");
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "body");
    }
    EXPECT_FALSE(list.Updating());

    // Not const, because it is closed by hand: close() may pass the listener's error on, as no
    // other error is under way. The list still counts as closed afterwards.
    UpdateBracket closing(list);
    EXPECT_THROW(closing.close(), std::runtime_error);
    EXPECT_FALSE(list.Updating());
}

TEST(TStringList, IndexOutsideTheListIsAnError)
{
    TStringList list;
    list.Add("only");
    // Index 1 equals the count, the first one past the end.
    EXPECT_THROW((void)list.Strings(1), std::out_of_range);
    try {
        (void)list.Objects(-1);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (-1)");
    }
}

} // namespace
} // namespace shuntline::grid
