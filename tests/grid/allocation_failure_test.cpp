// Out of memory inside a row copy and inside a move: what is done stays done, the bracket is
// closed, the current row is kept and nothing leaks (the sanitizer run checks the last).

#include "grid/row_mover.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the next one fails; negative means never fail.
long allocationsBeforeFailure = -1;

// The replaced allocator stands on malloc and free; it cannot use what it replaces.
// NOLINTBEGIN(cppcoreguidelines-no-malloc)
void* allocate(std::size_t size)
{
    if (allocationsBeforeFailure == 0) {
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure > 0)
        --allocationsBeforeFailure;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

struct FailAfter {
    explicit FailAfter(long allocations) { allocationsBeforeFailure = allocations; }
    ~FailAfter() { allocationsBeforeFailure = -1; }
    FailAfter(const FailAfter&) = delete;
    FailAfter& operator=(const FailAfter&) = delete;
};

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
// NOLINTEND(cppcoreguidelines-no-malloc)

namespace shuntline::grid {
namespace {

using testing::RecordingView;

// A source whose texts are too long to share, so copying them into the grid allocates.
class LongTexts final : public TStrings {
public:
    [[nodiscard]] std::int32_t Count() const override { return 5; }
    [[nodiscard]] std::string_view Strings(std::int32_t index) const override
    {
        return kTexts[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] ObjectSlot Objects(std::int32_t index) const override { return recordToObject(index + 100); }
    void Assign(const TStrings&) override {}

private:
    void updateStateChanged(bool) override {}
    static constexpr std::string_view kTexts[]
        = {"a text too long to keep inline 0", "a text too long to keep inline 1", "a text too long to keep inline 2",
            "a text too long to keep inline 3", "a text too long to keep inline 4"};
};

TEST(AllocationFailure, RowCopyKeepsTheCellsWrittenAndClosesItsBracket)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    RecordingView view;
    view.calls.reserve(8);
    grid.setView(&view);
    TStringGridStrings& row = grid.Rows(3);
    const LongTexts source;

    {
        const FailAfter failure(2);
        EXPECT_THROW(row.Assign(source), std::bad_alloc);
    }

    EXPECT_EQ(grid.Cells(0, 3), source.Strings(0));
    EXPECT_EQ(grid.Cells(1, 3), source.Strings(1));
    EXPECT_EQ(grid.Cells(2, 3), "CCCC2") << "the cell whose text failed keeps its old text";
    EXPECT_EQ(objectToRecord(grid.Objects(0, 3)), 100);
    EXPECT_FALSE(row.Updating());
    EXPECT_EQ(view.calls, (std::vector<std::string>{"all"}));

    grid.viewPainted();
    grid.setCells(0, 1, "after");
    EXPECT_EQ(view.calls.back(), "cell 0,1") << "the grid left its update state";
}

// The grid takes all its storage when it is made, so the one allocation a move can make is the
// list's storage, before the first exchange: a move fails having changed nothing, or completes.
TEST(AllocationFailure, MoveFailsOnlyBeforeItsFirstExchange)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    TStringList tempList;

    {
        const FailAfter failure(0);
        EXPECT_THROW(MoveGridRow(grid, 19, tempList), std::bad_alloc);
    }
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(testing::rowsIntact(grid));
    EXPECT_EQ(testing::rowOrder(grid), testing::startOrder());
    EXPECT_EQ(tempList.Count(), 0);
    EXPECT_FALSE(grid.Rows(1).Updating());
    EXPECT_FALSE(tempList.Updating());

    MoveGridRow(grid, 2, tempList);
    MoveGridRow(grid, 1, tempList);
    {
        const FailAfter failure(0);
        MoveGridRow(grid, 19, tempList);
    }
    EXPECT_EQ(grid.Row(), 19);
    EXPECT_EQ(testing::rowOrder(grid), testing::movedOrder(1, 19));
    EXPECT_TRUE(testing::rowsIntact(grid));
}

TEST(AllocationFailure, OwnListFailingToGrowChangesNothing)
{
    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    for (std::int32_t r = 0; r < grid.RowCount(); ++r)
        (void)grid.Rows(r);

    {
        const FailAfter failure(0);
        EXPECT_THROW(MoveGridRow(grid, 19), std::bad_alloc);
    }

    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(testing::rowsIntact(grid));
    EXPECT_EQ(grid.Cells(0, 1), "1");
}

} // namespace
} // namespace shuntline::grid
