// Prints the window's layout at its design resolution as shell assignments, for the scripts that
// drive the real program: each control's rectangle and centre in the window's client area, and
// the grid's geometry. The layout has one source, ui/layout.h; the scripts source what this
// prints.

#include "grid/string_grid.h"
#include "ui/layout.h"

#include <cstdio>
#include <string>

int main()
{
    using namespace shuntline;
    std::printf("# The layout at 120 dpi, written by the build from ui/layout.h.\n");
    for (const ui::ControlLayout& entry : ui::kLayout) {
        const std::string name(entry.name);
        const ui::Rect& r = entry.rect;
        std::printf("%s_RECT=\"%d %d %d %d\"\n", name.c_str(), r.left, r.top, r.width, r.height);
        std::printf("%s_CENTRE=\"%d %d\"\n", name.c_str(), r.left + r.width / 2, r.top + r.height / 2);
    }
    std::printf("GRID_BORDER=%d\n", ui::kGridBorder);
    std::printf("GRID_ROW_PITCH=%d\n", grid::TStringGrid::DefaultRowHeight() + grid::TStringGrid::GridLineWidth());
    std::printf("GRID_COL_PITCH=%d\n", grid::TStringGrid::DefaultColWidth() + grid::TStringGrid::GridLineWidth());
    return 0;
}
