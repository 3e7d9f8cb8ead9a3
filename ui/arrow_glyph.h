#pragma once

// The pictures of the six move buttons: a 32 x 16 bitmap each, its left half the picture shown
// normally and its right half the one for a disabled button.

#include <QColor>
#include <QImage>

namespace shuntline::ui {

enum class Arrow { Down, Up };

inline constexpr int kGlyphSize = 16;

// The bitmap as stored, five colours, olive behind the arrow.
[[nodiscard]] QImage arrowBitmap(Arrow arrow);

// One half of a bitmap with the colour of its bottom-left pixel made transparent.
[[nodiscard]] QImage glyphPicture(const QImage& bitmap, bool disabled);

// The columns of a picture that its arrow uses: it is symmetric about the middle one, and the
// last column of the 16 is always empty.
inline constexpr int kGlyphColumns = 15;

// A picture at a device pixel ratio, in whole device pixels: each device pixel takes the colour
// of the picture pixel its centre falls in, so no colour is blended, and the arrow keeps its
// symmetry at any ratio. At a whole ratio n, each picture pixel becomes an n x n block. The
// image carries the ratio, to be drawn at a position on whole device pixels.
[[nodiscard]] QImage glyphAtRatio(const QImage& picture, qreal ratio);

namespace glyph_colors {
inline const QColor black{0, 0, 0};
inline const QColor olive{128, 128, 0};
inline const QColor grey{127, 127, 127};
inline const QColor red{255, 0, 0};
inline const QColor white{255, 255, 255};
} // namespace glyph_colors

} // namespace shuntline::ui
