// Long random use of the real window, checked after every step against a reference that knows
// nothing but the order of the rows. SHUNTLINE_RANDOM_SEED replays a run; SHUNTLINE_RANDOM_STEPS
// sets its length (20,000 by default).

#include "tests/support/form_fixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <numeric>
#include <random>

namespace shuntline::ui {
namespace {

using testing::Form;

// An unset variable reads as an empty string, which toLong rejects just as it rejects "20k", so
// both give the fallback without a message.
long fromEnvironment(const char* name, long fallback)
{
    bool ok = false;
    const long value = qEnvironmentVariable(name).toLong(&ok);
    return ok ? value : fallback;
}

// What the rows should be: the column-0 numbers of rows 1 to 19, top to bottom.
class Reference {
public:
    // Index k holds the number of row k + 1: row numbers start at 1, so each access below
    // subtracts one.
    Reference() : order_(19) { std::iota(order_.begin(), order_.end(), 1); }

    // The move the mover makes of a target, from the current row.
    std::int32_t move(std::int32_t from, std::int64_t target)
    {
        // Targets outside 1 to 19 land on the nearest end: row 3 with a page of 9 aims at -6 and
        // lands on 1, row 15 aims at 24 and lands on 19.
        std::int64_t to = target;
        if (from >= to && to < 1)
            to = 1;
        if (to > 19)
            to = 19;
        const auto landing = static_cast<std::int32_t>(to);
        const int value = order_[static_cast<std::size_t>(from - 1)];
        // Erasing first makes the same insertion index right in both directions. Moving row 2 to 5
        // turns 1,2,3,4,5 into 1,3,4,5 and then 1,3,4,5,2; landing on 19 inserts at the end of the
        // 18 numbers left.
        order_.erase(order_.begin() + (from - 1));
        order_.insert(order_.begin() + (landing - 1), value);
        return landing;
    }
    [[nodiscard]] const std::vector<int>& order() const { return order_; }

private:
    std::vector<int> order_;
};

class RandomUse : public Form {
protected:
    // An expectedRow of 0 means that the step may leave any row current, so only the range is
    // checked. A failed ASSERT returns from this function alone, so the caller has to look for the
    // failure itself.
    void check(const Reference& reference, std::int32_t expectedRow)
    {
        const grid::TStringGrid& g = grid();
        ASSERT_EQ(grid::testing::rowOrder(g), reference.order());
        if (expectedRow > 0) {
            ASSERT_EQ(g.Row(), expectedRow);
        }
        ASSERT_GE(g.Row(), 1);
        ASSERT_LE(g.Row(), 19);
        ASSERT_GE(g.TopRow(), 1);
        ASSERT_LE(g.TopRow(), g.maxTopRow());
        ASSERT_TRUE(grid::testing::rowsIntact(g));
        ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    }

    // The height is drawn over the whole viewport, so a click may also fall on the header row; the
    // current row must still be 1 to 19 afterwards.
    void clickRow(std::mt19937& random, Qt::KeyboardModifiers modifiers)
    {
        const int y = std::uniform_int_distribution<int>(0, gridViewport()->height() - 1)(random);
        QTest::mouseClick(gridViewport(), Qt::LeftButton, modifiers, QPoint(30, y));
    }
};

// The reference changes only for the six move buttons, the label and the timing runs. Every other
// action leaves it as it was, so the check after the step also proves that clicks, drags, keys,
// wheel, resizing and typing do not reorder the rows.
TEST_F(RandomUse, EveryActionKeepsTheRowsAndTheirRecordNumbersTogether)
{
    // One fixed sequence by default, so that every run tries the same; the soak run asks for a
    // fresh seed each time ("random") and prints it.
    constexpr long kDefaultSeed = 20261222;
    // Tested apart, since "random" is no number and fromEnvironment would turn it into the default
    // seed.
    const bool fresh = qEnvironmentVariable("SHUNTLINE_RANDOM_SEED") == QLatin1String("random");
    const auto seed = static_cast<std::uint32_t>(
        fresh ? static_cast<long>(std::random_device{}()) : fromEnvironment("SHUNTLINE_RANDOM_SEED", kDefaultSeed));
    // Printed before the first step, so that a run that crashes still tells its seed.
    std::printf("random use with seed %u\n", seed);
    const long steps = fromEnvironment("SHUNTLINE_RANDOM_STEPS", 20'000);
    SCOPED_TRACE(::testing::Message() << "replay with SHUNTLINE_RANDOM_SEED=" << seed);
    // One generator makes every choice, so a draw added or removed anywhere changes all later
    // steps, and an old seed then no longer replays the same run.
    std::mt19937 random(seed);
    form.setCounter(std::make_unique<testing::SteppingCounter>(1'000'000, 7));
    Reference reference;
    // The order must match the first six entries of targets below, as one index picks from both.
    BitButton* const moves[]
        = {form.UpBtn, form.DownBtn, form.UpPageBtn, form.DownPageBtn, form.TopBtn, form.BottomBtn};

    for (long step = 0; step < steps; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        // Row and page are read before the click, because the targets count from the state the
        // click will find; a resize in an earlier step may have changed the page.
        const std::int32_t row = grid().Row();
        const std::int32_t page = grid().VisibleRowCount();
        std::int32_t expectedRow = 0;
        const int action = std::uniform_int_distribution<int>(0, 99)(random);
        if (action < 40) {
            const int which = std::uniform_int_distribution<int>(0, 6)(random);
            // The seventh entry belongs to the label, which like the last button sends the row to
            // 19.
            const std::int64_t targets[] = {row - 1, row + 1, row - page, row + page, 0, 19, 19};
            expectedRow = reference.move(row, targets[which]);
            click(which < 6 ? static_cast<QWidget*>(moves[which]) : form.Label1);
        } else if (action < 55) {
            clickRow(random, {});
        } else if (action < 60) {
            clickRow(random, Qt::ShiftModifier);
        } else if (action < 65) {
            const QPoint from(30, std::uniform_int_distribution<int>(0, 268)(random));
            // The release may lie above or below the heights where a press can start, so some
            // drags leave that range.
            const QPoint to(30, std::uniform_int_distribution<int>(-40, 320)(random));
            QTest::mousePress(gridViewport(), Qt::LeftButton, {}, from);
            QTest::mouseMove(gridViewport(), to);
            QTest::mouseRelease(gridViewport(), Qt::LeftButton, {}, to);
        } else if (action < 78) {
            const Qt::Key keys[]
                = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
            const bool shift = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            // An earlier step may have left the focus in the memo or moved it with Tab.
            form.StringGrid1View->setFocus();
            QTest::keyClick(form.StringGrid1View, keys[std::uniform_int_distribution<int>(0, 5)(random)],
                shift ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (action < 83) {
            // One notch of an ordinary wheel, up or down.
            const int delta = std::uniform_int_distribution<int>(0, 1)(random) == 1 ? 120 : -120;
            const QPoint at(30, 100);
            QWheelEvent wheel(at, gridViewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(gridViewport(), &wheel);
        } else if (action < 86) {
            click(form.DravelBtn);
            const QStringList lines = form.Memo1->lines();
            ASSERT_EQ(lines.size(), 22);
            for (std::size_t k = 0; k < 19; ++k)
                ASSERT_EQ(lines[static_cast<int>(k) + 3].toInt(), 10 * reference.order()[k]);
        } else if (action < 90) {
            form.resize(std::uniform_int_distribution<int>(1, 4000)(random),
                std::uniform_int_distribution<int>(1, 3000)(random));
        } else if (action < 95) {
            form.Memo1->setFocus();
            QTest::keyClicks(form.Memo1, QStringLiteral("typed text"));
        } else if (action < 97) {
            QCoreApplication::processEvents(); // the paints that the steps asked for
        } else if (action < 98) {
            // A run moves the row to the top first; its own moves all come back.
            expectedRow = reference.move(row, 0);
            click(std::uniform_int_distribution<int>(0, 1)(random) == 0 ? form.TimingBtn : form.TimingBtn2);
            ASSERT_TRUE(grid().Visible());
        } else {
            QTest::keyClick(form.StringGrid1View, Qt::Key_Tab);
        }
        check(reference, expectedRow);
        // Stops at the first bad step; otherwise the loop would go on and report the same mismatch
        // again and again.
        if (HasFatalFailure())
            return;
    }
    RecordProperty("steps", static_cast<int>(steps));
    std::printf("%ld random steps passed, seed %u\n", steps, seed);
}

} // namespace
} // namespace shuntline::ui
