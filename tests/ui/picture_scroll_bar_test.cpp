// The scroll bar that keeps its pictures looks exactly like a plain one, in every place and state
// it takes, the first time and every time after.

#include "tests/support/grid_support.h"
#include "ui/picture_scroll_bar.h"

#include <QCursor>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shuntline::ui {
namespace {

// Pixels that differ by more than rounding, between two grabs of the same size.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1
                || std::abs(qBlue(p) - qBlue(q)) > 1)
                ++differing;
        }
    return differing;
}

struct BarSetup {
    const char* name;
    bool inverted;
    Qt::LayoutDirection direction;
};

class PictureScrollBarLooks : public ::testing::TestWithParam<BarSetup> {};

// Every input of the style's picture, once changed, gives a bar equal to a plain one: its place,
// its appearance inverted or not, its direction, and its being enabled. The styles run the same
// test (QT_STYLE_OVERRIDE).
TEST_P(PictureScrollBarLooks, LookLikeAPlainScrollBarInEveryPlace)
{
    QWidget window;
    QScrollBar plain(Qt::Vertical, &window);
    PictureScrollBar pictured(Qt::Vertical, &window);
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&pictured)}) {
        bar->setRange(1, 11);
        bar->setPageStep(9);
        bar->resize(17, 267);
    }
    plain.move(40, 10);
    pictured.move(80, 10);
    // Away from the pointer, which would light up a part of the plain bar.
    window.setGeometry(300, 300, 120, 290);
    QCursor::setPos(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto same = [&] {
        return differingPixels(pictured.grab().toImage().convertToFormat(QImage::Format_RGB32),
            plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
    };

    // First as the bar starts, with its pictures made, then changed.
    for (const int value : {1, 11, 6, 1, 11}) {
        plain.setValue(value);
        pictured.setValue(value);
        EXPECT_EQ(same(), 0) << "at " << value;
    }
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&pictured)}) {
        bar->setInvertedAppearance(GetParam().inverted);
        bar->setLayoutDirection(GetParam().direction);
    }
    for (const int value : {1, 11, 6}) {
        plain.setValue(value);
        pictured.setValue(value);
        EXPECT_EQ(same(), 0) << "at " << value;
    }
    plain.setEnabled(false);
    pictured.setEnabled(false);
    EXPECT_EQ(same(), 0) << "a disabled bar is another look";
    plain.setEnabled(true);
    pictured.setEnabled(true);
    EXPECT_EQ(same(), 0) << "and an enabled one again";
}

INSTANTIATE_TEST_SUITE_P(Setups, PictureScrollBarLooks,
    ::testing::Values(BarSetup{"plain", false, Qt::LeftToRight}, BarSetup{"inverted", true, Qt::LeftToRight},
        BarSetup{"right_to_left", false, Qt::RightToLeft}, BarSetup{"inverted_right_to_left", true, Qt::RightToLeft}),
    shuntline::testing::ByName());

} // namespace
} // namespace shuntline::ui
