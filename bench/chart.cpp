/*
 * Draws panels of bars as the text of one SVG document, each panel with its own logarithmic scale.
 * svgChart() walks the panels with a running y and appends labels, bars and grid lines to a body
 * string. The page height is where y ends, so the opening svg tag is built last and put in front
 * of the body. Small helpers build the elements and escape their text. Nothing is kept between
 * calls, and writing the result to a file is left to the caller.
 */
#include "bench/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace shuntline::bench {

namespace {

constexpr int kWidth = 900;
constexpr int kLabelWidth = 330;
constexpr int kBarArea = 440;
constexpr int kBarHeight = 18;
constexpr int kBarGap = 6;
constexpr int kPanelTitle = 34;
constexpr int kPanelGap = 22;

// For text between tags. opening() writes attribute values as given, so those must be free of
// quotes and markup.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string number(double value)
{
    std::array<char, 32> text{};
    // Fewer decimals as values grow: 1234.6 prints as 1235, 12.34 as 12.3 and 0.0567 as 0.057.
    const int decimals = value >= 100 ? 0 : value >= 1 ? 1 : 3;
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

// An element's opening tag, with its attributes, left open for what follows.
std::string opening(std::string_view tag, Attributes attributes)
{
    std::string out(1, '<');
    out.append(tag);
    for (const auto& [name, value] : attributes) {
        out += ' ';
        out.append(name);
        out += '=';
        out += '"';
        out += value;
        out += '"';
    }
    return out;
}

// One element with its attributes, and its text where it has one.
std::string element(std::string_view tag, Attributes attributes, const std::string& text = {})
{
    std::string out = opening(tag, attributes);
    if (text.empty()) {
        out += "/>\n";
        return out;
    }
    out += '>';
    out += escaped(text);
    out += "</";
    out.append(tag);
    out += ">\n";
    return out;
}

std::string px(int value)
{
    return std::to_string(value);
}

} // namespace

std::string svgChart(const std::string& title, const std::vector<Panel>& panels)
{
    std::string body;
    int y = 40;
    for (const Panel& panel : panels) {
        double low = 0;
        double high = 0;
        for (const Bar& bar : panel.bars) {
            // Zero and below have no logarithm, so they take no part in the scale; low == 0 can
            // then stand for no bar seen yet.
            if (bar.value <= 0)
                continue;
            low = low == 0 ? bar.value : std::min(low, bar.value);
            high = std::max(high, bar.value);
        }
        // Whole decades from below the smallest bar to above the largest.
        const int first = low > 0 ? static_cast<int>(std::floor(std::log10(low))) : 0;
        const int last = high > 0 ? static_cast<int>(std::ceil(std::log10(high))) : 1;
        // If the bars all equal 100, first and last are both 2; the minimum of 1 keeps x() from
        // dividing by zero.
        const int decades = std::max(1, last - first);
        // With first at 0 and 3 decades, the value 100 lands at 330 + round(2 / 3 * 440) = 623.
        const auto x = [&](double logValue) {
            return kLabelWidth + static_cast<int>(std::lround((logValue - first) / decades * kBarArea));
        };
        body += element("text", {{"x", "10"}, {"y", px(y + 16)}, {"class", "panel"}},
            panel.title + " (" + panel.unit + ", log scale)");
        y += kPanelTitle;
        const int top = y;
        for (const Bar& bar : panel.bars) {
            body += element("text", {{"x", px(kLabelWidth - 8)}, {"y", px(y + 13)}, {"class", "label"}}, bar.label);
            // A value of 0 keeps its label and its row but gets no bar.
            if (bar.value > 0) {
                const int end = x(std::log10(bar.value));
                body += element("rect",
                    {{"x", px(kLabelWidth)}, {"y", px(y)}, {"width", px(std::max(1, end - kLabelWidth))},
                        {"height", px(kBarHeight)}});
                body += element("text", {{"x", px(end + 6)}, {"y", px(y + 13)}, {"class", "value"}}, number(bar.value));
            }
            y += kBarHeight + kBarGap;
        }
        // Runs to first + decades, not to last, so that a widened scale gets its right-hand line.
        // By now y is below the last bar, so the lines span the whole panel.
        for (int decade = first; decade <= first + decades; ++decade) {
            const int at = x(decade);
            body += element(
                "line", {{"x1", px(at)}, {"y1", px(top - 4)}, {"x2", px(at)}, {"y2", px(y)}, {"class", "grid"}});
            std::array<char, 32> tick{};
            std::snprintf(tick.data(), tick.size(), "%g", std::pow(10.0, decade));
            body += element("text", {{"x", px(at)}, {"y", px(y + 14)}, {"class", "tick"}}, tick.data());
        }
        y += 20 + kPanelGap;
    }
    const std::string style = "text{font-family:'Liberation Sans',Arial,sans-serif;font-size:13px;fill:#222}"
                              ".title{font-size:16px;font-weight:bold}.panel{font-weight:bold}.label{text-anchor:end}"
                              ".tick{text-anchor:middle;fill:#666;font-size:11px}rect{fill:#308cc6}"
                              "line.grid{stroke:#ccc;stroke-width:1}";
    // The white background comes first so that it lies beneath the rest, and its style attribute
    // outranks the fill that the style sheet gives to rect.
    return opening("svg",
               {{"xmlns", "http://www.w3.org/2000/svg"}, {"width", px(kWidth)}, {"height", px(y)},
                   {"viewBox", "0 0 " + px(kWidth) + " " + px(y)}})
        + ">\n<style>" + style + "</style>\n"
        + element("rect", {{"x", "0"}, {"y", "0"}, {"width", px(kWidth)}, {"height", px(y)}, {"style", "fill:#fff"}})
        + element("text", {{"x", "10"}, {"y", "24"}, {"class", "title"}}, title) + body + "</svg>\n";
}

} // namespace shuntline::bench
