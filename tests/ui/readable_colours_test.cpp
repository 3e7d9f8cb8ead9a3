// The colours the design fixes stay readable under any palette, and stay as designed under the
// default one.

#include "tests/support/form_fixture.h"
#include "ui/readable_colours.h"

#include <gtest/gtest.h>

#include <vector>

namespace shuntline::ui {
namespace {

// Checks the contrast arithmetic first on known pairs, then the colours chosen with it: the focus
// ring, computed directly from a palette and the colours beneath it, and the memo and footer link,
// read back from a real form. The first two groups are table-driven and need no form. The form
// tests change the palette on the form and read its child controls, so they also cover the path by
// which a palette change reaches them.
struct ContrastCase {
    const char* name;
    QRgb a;
    QRgb b;
    double ratio;
};

class Contrast : public ::testing::TestWithParam<ContrastCase> {};

// The ratios WCAG 2 gives for these pairs, to two decimals.
TEST_P(Contrast, IsTheRatioOfTheRelativeLuminances)
{
    EXPECT_NEAR(contrastRatio(QColor(GetParam().a), QColor(GetParam().b)), GetParam().ratio, 0.005);
    // The same pair swapped: the lighter colour must go on top of the division whichever argument
    // it is, or black and white would give 1/21 instead of 21.
    EXPECT_NEAR(contrastRatio(QColor(GetParam().b), QColor(GetParam().a)), GetParam().ratio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Contrast,
    ::testing::Values(ContrastCase{"black_on_white", qRgb(0, 0, 0), qRgb(255, 255, 255), 21.0},
        ContrastCase{"the_same", qRgb(18, 96, 138), qRgb(18, 96, 138), 1.0},
        ContrastCase{"blue_on_white", qRgb(0, 0, 255), qRgb(255, 255, 255), 8.59},
        ContrastCase{"grey_at_the_threshold", qRgb(118, 118, 118), qRgb(255, 255, 255), 4.54}),
    shuntline::testing::ByName());

struct FocusCase {
    const char* name;
    QRgb highlight;
    // Holds one colour or three: the test reads indexes 0 to 2 whenever the size is not one.
    std::vector<QRgb> beneath;
    bool keepsTheHighlight;
};

class FocusRing : public ::testing::TestWithParam<FocusCase> {};

// The ring stands out from everything beneath it, in the highlight itself where that does.
TEST_P(FocusRing, StandsOutFromWhatLiesBeneath)
{
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(GetParam().highlight));
    const std::vector<QRgb>& under = GetParam().beneath;
    // A braced list has its length fixed in the source, so the two sizes need separate calls.
    const QColor ring = under.size() == 1
        ? focusColour(palette, {QColor(under[0])})
        : focusColour(palette, {QColor(under[0]), QColor(under[1]), QColor(under[2])});
    for (const QRgb colour : under)
        EXPECT_GE(contrastRatio(ring, QColor(colour)), kIndicatorContrast) << ring.name().toStdString();
    // Checked both ways, since a ring that always replaced the highlight would still pass the
    // contrast loop.
    EXPECT_EQ(ring == QColor(GetParam().highlight), GetParam().keepsTheHighlight) << ring.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusRing,
    ::testing::Values(FocusCase{"dark_highlight_on_white", qRgb(0, 0, 160), {qRgb(255, 255, 255)}, true},
        FocusCase{"light_blue_on_a_light_button", qRgb(48, 140, 198),
            {qRgb(255, 255, 255), qRgb(239, 239, 239), qRgb(170, 170, 170)}, false},
        FocusCase{"dark_blue_on_a_dark_button", qRgb(18, 96, 138),
            {qRgb(92, 92, 97), qRgb(66, 66, 69), qRgb(47, 47, 49)}, false},
        FocusCase{"on_the_highlight_itself", qRgb(48, 140, 198), {qRgb(48, 140, 198)}, false},
        FocusCase{"yellow_on_black", qRgb(255, 255, 0), {qRgb(0, 0, 0)}, true}),
    shuntline::testing::ByName());

using testing::Form;

// A palette as dark themes have: light text on dark backgrounds, a link colour of middling blue.
QPalette darkPalette(QColor link)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Link, link);
    return dark;
}

TEST_F(Form, UnderTheDefaultPaletteThePanelAndTheLinkAreAsDesigned)
{
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Base), QColor(255, 255, 221));
    EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(form.StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(Form, UnderADarkPaletteThePanelAndTheLinkStayReadable)
{
    // Must equal the Window colour in darkPalette, as the footer is measured against it.
    const QColor window(0x22, 0x20, 0x20);
    // Against this window the links reach about 4.1 and 7.7, a weaker and a stronger case for the
    // footer.
    for (const QColor link : {QColor(0x09, 0x86, 0xd3), QColor(0x8a, 0xb4, 0xf8)}) {
        form.setPalette(darkPalette(link));
        const QPalette& memo = form.Memo1->palette();
        EXPECT_EQ(memo.color(QPalette::Base), QColor(255, 255, 221)) << "the paper keeps its yellow";
        // The palette's white text would reach only about 1.02 on this yellow, so the memo cannot
        // simply inherit it.
        EXPECT_GE(contrastRatio(memo.color(QPalette::Text), memo.color(QPalette::Base)), kReadableContrast);
        const QColor footer = form.StaticText1->palette().color(QPalette::WindowText);
        EXPECT_GE(contrastRatio(footer, window), kReadableContrast) << footer.name().toStdString();
        if (contrastRatio(link, window) >= kReadableContrast) {
            EXPECT_EQ(footer, link) << "the palette's own link colour, where it reads";
        }
        EXPECT_EQ(form.StringGrid1View->palette().color(QPalette::Base), QColor(0x3d, 0x3d, 0x3d))
            << "the rest follows the palette";
    }
    // Shows that the footer's colour is worked out afresh on a palette change and not kept from
    // the dark one.
    form.setPalette(QPalette());
    EXPECT_EQ(form.StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << "and back again";
}

} // namespace
} // namespace shuntline::ui
