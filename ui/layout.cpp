/*
 * Derives a screen's layout scale by measuring text in the resized window font.
 */
#include "ui/layout.h"

namespace shuntline::ui {

LayoutScale computeLayoutScale(int pixelsPerInch, const TextHeightOf& textHeightOf)
{
    LayoutScale scale;
    scale.pixelsPerInch = pixelsPerInch;
    // At 96 pixels per inch, 14 * 96 / 120 = 11.2 gives 11.
    scale.windowFontHeight = windowFontHeightAt(pixelsPerInch);
    scale.textHeight = textHeightOf(scale.windowFontHeight);
    return scale;
}

} // namespace shuntline::ui
