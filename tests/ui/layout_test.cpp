#include "ui/layout.h"

#include "ui/application.h"

#include "tests/support/grid_support.h"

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

// Fonts of their own follow T / 16 alone: the screen's resolution only rounds them to points.
TEST(LayoutScale, OwnFontsScaleByTheTextHeightOnly)
{
    const auto ownFontAt = [](int pixelsPerInch, int textHeight) {
        return computeLayoutScale(pixelsPerInch, [&](int) { return textHeight; }).ownFontHeight(kOwnFontHeight);
    };
    EXPECT_EQ(ownFontAt(96, 16), 17) << "T = 16 changes nothing, whatever the resolution";
    EXPECT_EQ(ownFontAt(192, 16), 17);
    EXPECT_EQ(ownFontAt(96, 12), 13);
    EXPECT_EQ(ownFontAt(120, 32), 33) << "34 pixels are 20.4 points at 120 dpi: 20 points, 33.3 pixels";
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

// 96 dpi, "0" 13 pixels high: the grid's edges 464..817 and 35..308 scale to 377..664 and
// 28..250, and the own fonts' 17 x 13 / 16 = 13.8 pixels are 10.4 points, so 10 points, 13
// pixels. 144 dpi, Arial 17 19 high: 20.2 pixels, 10.1 points, 10 points, 20 pixels.
INSTANTIATE_TEST_SUITE_P(Resolutions, ScaledScreens,
    ::testing::Values(ScreenCase{"dpi_96", 96, 11, 13, {377, 28, 287, 222}, {689, 210, 111, 21}, 817, 414, 13},
        ScreenCase{"dpi_144", 144, 17, 19, {551, 42, 419, 324}, {1007, 308, 163, 29}, 1195, 606, 20},
        ScreenCase{"dpi_120_other_font", 120, 14, 17, {493, 37, 375, 290}, {901, 275, 146, 27}, 1069, 542, 18}),
    shuntline::testing::ByName());

// What the window's own measurement gives here: fontconfig maps Arial to Liberation Sans, whose
// metrics match, so "0" is 16 pixels high at 14 and the design screen scales nothing.
TEST(FontMetrics, ArialAtFourteenPixelsIsSixteenHigh)
{
    QFont font(fontFamily());
    font.setPixelSize(14);
    EXPECT_EQ(QFontMetrics(font).height(), 16) << QFontInfo(font).family().toStdString();
}

} // namespace
} // namespace shuntline::ui
