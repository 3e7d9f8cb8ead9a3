/*
 * Compares the drawn arrow bitmaps pixel by pixel with pictures written as text. A bitmap is 32 by
 * 16: the normal picture on the left, the disabled one on the right. Each half is turned into
 * letters and matched against a table or against a disabled picture derived from the normal one.
 * The last test checks that cutting out either half turns olive into transparency.
 */
#include "ui/arrow_glyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace shuntline::ui {
namespace {

using Picture = std::array<std::string, 16>;

// K black, R red, G grey, W white, . olive.
const Picture kDownNormal{
    "......KKK.......",
    "......KRK.......",
    "......KRK.......",
    "......KRK.......",
    "......KRK.......",
    "......KRK.......",
    "...KKKKRKKKK....",
    "...KRRRRRRRK....",
    "....KRRRRRK.....",
    "....KRRRRRK.....",
    ".....KRRRK......",
    ".....KRRRK......",
    "......KRK.......",
    "......KRK.......",
    ".......K........",
    ".......K........",
};
// Red is gone, and white marks the cell down and right of a former black one unless that cell was
// black too. The gap in the eighth row lies below and right of the red shaft, which casts no
// white.
const Picture kDownDisabled{
    "......GGG.......",
    "......GWGW......",
    "......GWGW......",
    "......GWGW......",
    "......GWGW......",
    "......GWGW......",
    "...GGGGWGGGG....",
    "...GWWWW.WWGW...",
    "....G.....G.W...",
    "....GW....GW....",
    ".....G...G.W....",
    ".....GW..GW.....",
    "......G.G.W.....",
    "......GWGW......",
    ".......G.W......",
    ".......GW.......",
};

char code(const QColor& color)
{
    if (color == glyph_colors::black)
        return 'K';
    if (color == glyph_colors::red)
        return 'R';
    if (color == glyph_colors::grey)
        return 'G';
    if (color == glyph_colors::white)
        return 'W';
    if (color == glyph_colors::olive)
        return '.';
    // A colour outside the palette becomes a letter no table contains, so it fails the comparison
    // instead of passing for background.
    return '?';
}

Picture half(const QImage& bitmap, int offset)
{
    Picture picture;
    // Rows must be walked left to right, as each letter is appended. Pictures are indexed row
    // first, pixelColor() column first.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture[static_cast<std::size_t>(y)].push_back(code(bitmap.pixelColor(offset + x, y)));
    return picture;
}

// The disabled picture, read off the normal one: grey for black, white one step down and right.
Picture disabledFrom(const Picture& normal)
{
    Picture disabled;
    disabled.fill(std::string(16, '.'));
    for (std::size_t y = 0; y < 16; ++y)
        for (std::size_t x = 0; x < 16; ++x)
            if (normal[y][x] == 'K') {
                disabled[y][x] = 'G';
                // From the top left K at (6,0), the cell at (7,1) is red, so it turns white; from
                // (7,0), the cell at (8,1) is black and is left alone. Black on the bottom row or
                // right edge has no cell to mark.
                if (x + 1 < 16 && y + 1 < 16 && normal[y + 1][x + 1] != 'K')
                    disabled[y + 1][x + 1] = 'W';
            }
    for (std::size_t y = 0; y < 16; ++y)
        for (std::size_t x = 0; x < 16; ++x)
            if (normal[y][x] == 'K')
                disabled[y][x] = 'G';
    return disabled;
}

TEST(ArrowBitmap, DownArrowMatchesItsPixelTable)
{
    const QImage bitmap = arrowBitmap(Arrow::Down);
    ASSERT_EQ(bitmap.size(), QSize(32, 16));
    EXPECT_EQ(half(bitmap, 0), kDownNormal);
    EXPECT_EQ(half(bitmap, 16), kDownDisabled);
    // Checks the derivation against the written table, since the up arrow's disabled half is
    // tested by derivation alone.
    EXPECT_EQ(disabledFrom(kDownNormal), kDownDisabled);
}

TEST(ArrowBitmap, UpArrowIsTheDownArrowUpsideDown)
{
    const QImage bitmap = arrowBitmap(Arrow::Up);
    Picture upNormal = kDownNormal;
    std::reverse(upNormal.begin(), upNormal.end());
    EXPECT_EQ(half(bitmap, 0), upNormal);
    // Derived from the flipped picture, not by flipping kDownDisabled: white falls down and right
    // for both arrows, and a flip would send it upwards.
    EXPECT_EQ(half(bitmap, 16), disabledFrom(upNormal));
}

TEST(GlyphPicture, OliveIsTransparent)
{
    const QImage bitmap = arrowBitmap(Arrow::Down);
    for (const bool disabled : {false, true}) {
        const QImage picture = glyphPicture(bitmap, disabled);
        ASSERT_EQ(picture.size(), QSize(16, 16));
        const Picture& expected = disabled ? kDownDisabled : kDownNormal;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool olive = expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.';
                // Alpha must be exactly 0 or 255; white and grey stay opaque in the disabled
                // picture.
                EXPECT_EQ(qAlpha(picture.pixel(x, y)), olive ? 0 : 255) << x << "," << y;
            }
    }
}

} // namespace
} // namespace shuntline::ui
