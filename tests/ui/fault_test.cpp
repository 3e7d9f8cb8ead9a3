// Running out of memory inside a command: the failure reaches the message box, what was done
// stays done, and the program goes on.

#include "grid/allocation.h"
#include "tests/ui/form_fixture.h"

#include <new>

namespace shuntline::ui {
namespace {

int checkpointsBeforeFailure = -1;

void failAtCheckpoint()
{
    if (checkpointsBeforeFailure == 0) {
        checkpointsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (checkpointsBeforeFailure > 0)
        --checkpointsBeforeFailure;
}

struct FailAtCheckpoint {
    explicit FailAtCheckpoint(int checkpoints)
    {
        checkpointsBeforeFailure = checkpoints;
        grid::setAllocationHook(failAtCheckpoint);
    }
    ~FailAtCheckpoint()
    {
        grid::setAllocationHook(nullptr);
        checkpointsBeforeFailure = -1;
    }
    FailAtCheckpoint(const FailAtCheckpoint&) = delete;
    FailAtCheckpoint& operator=(const FailAtCheckpoint&) = delete;
};

std::vector<int> firstMovedDown(int exchanges)
{
    std::vector<int> order(19);
    for (int k = 0; k < 19; ++k)
        order[static_cast<std::size_t>(k)] = k + 1;
    for (int k = 0; k < exchanges; ++k)
        std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(k) + 1]);
    return order;
}

// A fresh window takes its row views and its list's storage during its first move, so each of
// those allocations can fail in turn; the move of a page makes nine exchanges.
TEST(Faults, OutOfMemoryDuringAMoveIsReportedAndTheProgramGoesOn)
{
    for (int checkpoint = 0;; ++checkpoint) {
        SCOPED_TRACE(::testing::Message() << "failing allocation " << checkpoint);
        TForm1 form;
        std::vector<QString> errors;
        form.setErrorReporter([&errors](const QString& message) { errors.push_back(message); });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_EQ(form.StringGrid1.VisibleRowCount(), 9);
        {
            const FailAtCheckpoint failure(checkpoint);
            QTest::mouseClick(form.DownPageBtn, Qt::LeftButton);
        }
        if (errors.empty()) {
            EXPECT_GT(checkpoint, 9) << "every exchange had a chance to fail";
            EXPECT_EQ(form.StringGrid1.Row(), 1 + form.StringGrid1.VisibleRowCount());
            break;
        }
        ASSERT_EQ(errors, std::vector<QString>{"Out of memory"});
        // Views of rows 1 and 2 and the list's storage come before the first exchange, and the
        // view of each next row before each next exchange.
        EXPECT_EQ(grid::testing::rowOrder(form.StringGrid1), firstMovedDown(std::max(0, checkpoint - 2)));
        EXPECT_EQ(form.StringGrid1.Row(), 1);
        for (std::int32_t r = 0; r < form.StringGrid1.RowCount(); ++r)
            ASSERT_FALSE(form.StringGrid1.Rows(r).Updating());

        QTest::mouseClick(form.DownBtn, Qt::LeftButton);
        EXPECT_EQ(form.StringGrid1.Row(), 2) << "the program goes on";
        EXPECT_EQ(errors.size(), 1U);
    }
}

} // namespace
} // namespace shuntline::ui
