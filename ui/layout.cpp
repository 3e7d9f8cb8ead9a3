#include "ui/layout.h"

namespace shuntline::ui {

LayoutScale computeLayoutScale(int pixelsPerInch, const TextHeightOf& textHeightOf)
{
    LayoutScale scale;
    scale.pixelsPerInch = pixelsPerInch;
    if (pixelsPerInch != kDesignPixelsPerInch)
        scale.windowFontHeight = mulDivRounded(kWindowFontHeight, pixelsPerInch, kDesignPixelsPerInch);
    scale.textHeight = textHeightOf(scale.windowFontHeight);
    return scale;
}

} // namespace shuntline::ui
