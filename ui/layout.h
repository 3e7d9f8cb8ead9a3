#pragma once

// The window's layout at its design resolution, and the one rule that scales it to a screen.
// Plain arithmetic, so every resolution can be checked without a screen.

#include "grid/demo_contents.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace shuntline::ui {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The screen the layout was made for, and the height of "0" in the window font there.
inline constexpr int kDesignPixelsPerInch = 120;
inline constexpr int kDesignTextHeight = 16;
inline constexpr int kPointsPerInch = 72;

inline constexpr int kClientWidth = 1006;
inline constexpr int kClientHeight = 510;
// Character heights (without internal leading) of the window font and of the three controls
// that have a font of their own.
inline constexpr int kWindowFontHeight = 14;
inline constexpr int kOwnFontHeight = 17;

enum class Control {
    StaticText1,
    Panel1,
    Label1,
    Memo1,
    StringGrid1,
    DownBtn,
    UpBtn,
    DownPageBtn,
    UpPageBtn,
    TopBtn,
    BottomBtn,
    TimingBtn,
    TimingBtn2,
    DravelBtn,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::DravelBtn) + 1;

struct ControlLayout {
    Control control;
    std::string_view name;
    Rect rect; // relative to the parent's client area
};

// In creation order. StaticText1 and Panel1 are docked, so their rectangles only say where they
// start; Label1 sizes itself to its text.
inline constexpr std::array<ControlLayout, kControlCount> kLayout{{
    {Control::StaticText1, "StaticText1", {0, 487, 1006, 23}},
    {Control::Panel1, "Panel1", {0, 0, 1006, 487}},
    {Control::Label1, "Label1", {840, 8, 134, 19}},
    {Control::Memo1, "Memo1", {9, 9, 432, 456}},
    {Control::StringGrid1, "StringGrid1", {464, 35, 353, 273}},
    {Control::DownBtn, "DownBtn", {840, 124, 137, 25}},
    {Control::UpBtn, "UpBtn", {840, 95, 137, 25}},
    {Control::DownPageBtn, "DownPageBtn", {840, 206, 137, 25}},
    {Control::UpPageBtn, "UpPageBtn", {840, 177, 137, 25}},
    {Control::TopBtn, "TopBtn", {840, 35, 137, 25}},
    {Control::BottomBtn, "BottomBtn", {848, 259, 137, 25}},
    {Control::TimingBtn, "TimingBtn", {464, 320, 185, 25}},
    {Control::TimingBtn2, "TimingBtn2", {664, 320, 185, 25}},
    {Control::DravelBtn, "DravelBtn", {464, 368, 129, 25}},
}};

// The grid's border: a sunken edge this wide on every side, inside its rectangle.
inline constexpr int kGridBorder = 2;

// The table lists the controls in the enum's order, so that layoutOf finds each by its number.
static_assert([] {
    for (std::size_t i = 0; i < kLayout.size(); ++i)
        if (kLayout[i].control != static_cast<Control>(i))
            return false;
    return true;
}());

[[nodiscard]] constexpr const ControlLayout& layoutOf(Control control)
{
    return kLayout[static_cast<std::size_t>(control)];
}

// The model's page at the design size comes from the grid's rectangle less its border.
static_assert(layoutOf(Control::StringGrid1).rect.height - 2 * kGridBorder == grid::kDemoClientHeight);

// n * numerator / denominator rounded to the nearest integer, halves away from zero.
[[nodiscard]] constexpr int mulDivRounded(int n, int numerator, int denominator)
{
    const std::int64_t product = std::int64_t{n} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

// The window font's character height on a screen of the given resolution: the scaling's first
// step.
[[nodiscard]] constexpr int windowFontHeightAt(int pixelsPerInch)
{
    return mulDivRounded(kWindowFontHeight, pixelsPerInch, kDesignPixelsPerInch);
}

// How the layout is scaled on one screen. All values are in the screen's logical pixels: where
// the platform scales by a device pixel ratio, that ratio multiplies everything alike.
struct LayoutScale {
    int pixelsPerInch = kDesignPixelsPerInch;
    int windowFontHeight = kWindowFontHeight; // after the font step
    int textHeight = kDesignTextHeight;       // T: the height of "0" in that font

    [[nodiscard]] constexpr bool scaled() const { return textHeight != kDesignTextHeight; }
    // Lengths and positions: multiplied by T / 16.
    [[nodiscard]] constexpr int length(int designLength) const
    {
        return scaled() ? mulDivRounded(designLength, textHeight, kDesignTextHeight) : designLength;
    }
    // A control's rectangle: its edges are scaled, and the size is what lies between them.
    [[nodiscard]] constexpr Rect rect(Rect design) const
    {
        const int left = length(design.left);
        const int top = length(design.top);
        return {left, top, length(design.left + design.width) - left, length(design.top + design.height) - top};
    }
    // A font of a control's own: its pixel height scaled by T / 16 like every length, then
    // rounded to whole points at this screen's resolution.
    [[nodiscard]] constexpr int ownFontHeight(int designHeight) const
    {
        if (!scaled())
            return designHeight;
        const int points = mulDivRounded(designHeight * textHeight, kPointsPerInch, kDesignTextHeight * pixelsPerInch);
        return std::max(1, mulDivRounded(points, pixelsPerInch, kPointsPerInch));
    }
};

// Measures the height of "0" in the window font of the given character height, in the
// screen's logical pixels.
using TextHeightOf = std::function<int(int fontHeight)>;

[[nodiscard]] LayoutScale computeLayoutScale(int pixelsPerInch, const TextHeightOf& textHeightOf);

} // namespace shuntline::ui
