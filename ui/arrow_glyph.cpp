#include "ui/arrow_glyph.h"

#include <algorithm>

namespace shuntline::ui {

namespace {

struct Span {
    int first;
    int last;
};

// The down arrow, top to bottom: a shaft one pixel wide, then a head that narrows to a point.
struct GlyphRows {
    int firstRow;
    int lastRow;
    Span black[2];
    Span red;
};

constexpr Span kNone{-1, -2};

constexpr GlyphRows kDownArrow[] = {
    {0, 0, {{6, 8}, kNone}, kNone},
    {1, 5, {{6, 6}, {8, 8}}, {7, 7}},
    {6, 6, {{3, 6}, {8, 11}}, {7, 7}},
    {7, 7, {{3, 3}, {11, 11}}, {4, 10}},
    {8, 9, {{4, 4}, {10, 10}}, {5, 9}},
    {10, 11, {{5, 5}, {9, 9}}, {6, 8}},
    {12, 13, {{6, 6}, {8, 8}}, {7, 7}},
    {14, 15, {{7, 7}, kNone}, kNone},
};

void fill(QImage& image, int y, Span span, const QColor& color)
{
    for (int x = span.first; x <= span.last; ++x)
        image.setPixelColor(x, y, color);
}

} // namespace

QImage arrowBitmap(Arrow arrow)
{
    QImage bitmap(2 * kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    bitmap.fill(glyph_colors::olive);
    for (const GlyphRows& rows : kDownArrow) {
        for (int r = rows.firstRow; r <= rows.lastRow; ++r) {
            // The up arrow is the down arrow turned upside down.
            const int y = arrow == Arrow::Down ? r : kGlyphSize - 1 - r;
            fill(bitmap, y, rows.red, glyph_colors::red);
            for (const Span& span : rows.black) {
                fill(bitmap, y, span, glyph_colors::black);
                // The disabled picture: the outline in grey with a white shadow down and right.
                for (int x = span.first; x <= span.last; ++x)
                    bitmap.setPixelColor(kGlyphSize + x, y, glyph_colors::grey);
            }
        }
    }
    for (int y = 0; y + 1 < kGlyphSize; ++y) {
        for (int x = 0; x + 1 < kGlyphSize; ++x) {
            if (bitmap.pixelColor(x, y) == glyph_colors::black
                && bitmap.pixelColor(x + 1, y + 1) != glyph_colors::black)
                bitmap.setPixelColor(kGlyphSize + x + 1, y + 1, glyph_colors::white);
        }
    }
    return bitmap;
}

QImage glyphPicture(const QImage& bitmap, bool disabled)
{
    const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
    QImage picture
        = bitmap.copy(disabled ? kGlyphSize : 0, 0, kGlyphSize, kGlyphSize).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == transparent)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture;
}

QImage glyphAtRatio(const QImage& picture, qreal ratio)
{
    const int width = std::max(1, qRound(kGlyphColumns * ratio));
    const int height = std::max(1, qRound(kGlyphSize * ratio));
    QImage scaled(width, height, QImage::Format_ARGB32);
    // Device pixel x has its centre at (x + 1/2) / width of the columns: never on a column's
    // edge, since the numerator is odd and the denominator even, so the mapping is the same
    // from either side.
    const auto source = [](int at, int count, int columns) { return (2 * at + 1) * columns / (2 * count); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scaled.setPixel(x, y, picture.pixel(source(x, width, kGlyphColumns), source(y, height, kGlyphSize)));
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

} // namespace shuntline::ui
