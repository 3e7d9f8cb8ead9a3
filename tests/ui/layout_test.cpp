#include "ui/layout.h"

#include "tests/grid/grid_test_support.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace shuntline::ui {
namespace {

TEST(MulDivRounded, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(mulDivRounded(-14, 96, 120), -11);
    EXPECT_EQ(mulDivRounded(14, 96, 120), 11);
    EXPECT_EQ(mulDivRounded(1, 1, 2), 1);
    EXPECT_EQ(mulDivRounded(-1, 1, 2), -1);
    EXPECT_EQ(mulDivRounded(5, 13, 16), 4);
}

// A text height of 16 at the design resolution leaves everything as laid out, whatever else.
TEST(LayoutScale, DesignScreenScalesNothing)
{
    const LayoutScale scale = computeLayoutScale(120, [](int fontHeight) {
        EXPECT_EQ(fontHeight, 14);
        return 16;
    });
    EXPECT_FALSE(scale.scaled());
    for (const ControlLayout& entry : kLayout)
        EXPECT_EQ(scale.rect(entry.rect), entry.rect) << entry.name;
    EXPECT_EQ(scale.length(kClientWidth), 1006);
    EXPECT_EQ(scale.ownFontHeight(17), 17);
}

struct ScreenCase {
    const char* name;
    int pixelsPerInch;
    int fontHeight; // the window font after the resolution step
    int textHeight; // what the font's metrics say of "0" on that screen
    Rect grid;      // StringGrid1 afterwards
    Rect bottomBtn;
    int clientWidth;
    int clientHeight;
    int ownFont;
};

class ScaledScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScaledScreens, ScaleEdgesByTheTextHeight)
{
    const ScreenCase& c = GetParam();
    const LayoutScale scale = computeLayoutScale(c.pixelsPerInch, [&](int fontHeight) {
        EXPECT_EQ(fontHeight, c.fontHeight);
        return c.textHeight;
    });
    EXPECT_EQ(scale.rect(layoutOf(Control::StringGrid1).rect), c.grid);
    EXPECT_EQ(scale.rect(layoutOf(Control::BottomBtn).rect), c.bottomBtn);
    EXPECT_EQ(scale.length(kClientWidth), c.clientWidth);
    EXPECT_EQ(scale.length(kClientHeight), c.clientHeight);
    EXPECT_EQ(scale.ownFontHeight(kOwnFontHeight), c.ownFont);
}

// 96 dpi: Arial 11 is 13 pixels high. The grid's edges 464..817 and 35..308 scale to
// 377..664 and 28..250. 144 dpi: Arial 17 is 19 high.
INSTANTIATE_TEST_SUITE_P(Resolutions, ScaledScreens,
    ::testing::Values(ScreenCase{"dpi_96", 96, 11, 13, {377, 28, 287, 222}, {689, 210, 111, 21}, 817, 414, 11},
        ScreenCase{"dpi_144", 144, 17, 19, {551, 42, 419, 324}, {1007, 308, 163, 29}, 1195, 606, 24},
        ScreenCase{"dpi_120_other_font", 120, 14, 17, {493, 37, 375, 290}, {901, 275, 146, 27}, 1069, 542, 18}),
    shuntline::testing::ByName());

// What the window's own measurement gives here: fontconfig maps Arial to Liberation Sans, whose
// metrics match, so "0" is 16 pixels high at 14 and the design screen scales nothing.
TEST(FontMetrics, ArialAtFourteenPixelsIsSixteenHigh)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    EXPECT_EQ(QFontMetrics(font).height(), 16) << QFontInfo(font).family().toStdString();
}

} // namespace
} // namespace shuntline::ui
