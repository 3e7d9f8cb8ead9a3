// Running out of memory inside a command: the failure reaches the message box, what was done
// stays done, and the program goes on.

#include "grid/allocation.h"
#include "tests/support/form_fixture.h"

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

// A fresh window's list takes its storage in the first move, before the first exchange. That is
// the one allocation a move makes, so a move fails having changed nothing, or completes.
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
            EXPECT_EQ(checkpoint, 1) << "the list's storage is the one allocation of a move";
            EXPECT_EQ(form.StringGrid1.Row(), 1 + form.StringGrid1.VisibleRowCount());
            EXPECT_EQ(grid::testing::rowOrder(form.StringGrid1), grid::testing::movedOrder(1, 10));
            break;
        }
        ASSERT_EQ(errors, std::vector<QString>{"Out of memory"});
        EXPECT_EQ(grid::testing::rowOrder(form.StringGrid1), grid::testing::startOrder());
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
