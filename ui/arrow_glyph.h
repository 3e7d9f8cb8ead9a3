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

namespace glyph_colors {
inline const QColor black{0, 0, 0};
inline const QColor olive{128, 128, 0};
inline const QColor grey{127, 127, 127};
inline const QColor red{255, 0, 0};
inline const QColor white{255, 255, 255};
} // namespace glyph_colors

} // namespace shuntline::ui
