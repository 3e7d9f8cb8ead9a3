#pragma once

// The two colours of the window that the design fixes, the text panel's pale yellow and the
// footer's pure blue, kept readable under any palette: where the palette's own colours would not
// stand out from them, or they from the palette's, others are taken that do.

#include <QColor>
#include <QPalette>

#include <initializer_list>

namespace shuntline::ui {

// What text needs against its background, after WCAG 2's level AA for body text.
inline constexpr double kReadableContrast = 4.5;

// The text panel's paper, whatever the palette.
inline constexpr QRgb kPanelPaper = qRgb(255, 255, 221);
// The footer link's colour in the design.
inline constexpr QRgb kLinkBlue = qRgb(0, 0, 255);

// What an indicator (a focus ring) needs against what lies beside it, after WCAG 2's level AA for
// user interface components, with room for a style's gradients.
inline constexpr double kIndicatorContrast = 3.5;

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white), as WCAG 2
// defines it from their relative luminance.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// The panel's text: the palette's text colour where it reads on the yellow paper, else black.
[[nodiscard]] QColor panelTextColour(const QPalette& palette);

// The footer's link on the window's background: pure blue where it reads there; else the
// palette's link colour where that does; else blue lightened towards white until it does.
[[nodiscard]] QColor linkColour(const QPalette& palette);

// The focus ring drawn over the given colours: the palette's highlight where it stands out from
// every one of them, else the highlight darkened or lightened, whichever gets there first, until
// it does; black or white, the one that stands out more, where neither does.
[[nodiscard]] QColor focusColour(const QPalette& palette, std::initializer_list<QColor> beneath);

} // namespace shuntline::ui
