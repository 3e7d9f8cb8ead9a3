#include "bench/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shuntline::bench {

namespace {

constexpr int kWidth = 900;
constexpr int kLabelWidth = 330;
constexpr int kBarArea = 440;
constexpr int kBarHeight = 18;
constexpr int kBarGap = 6;
constexpr int kPanelTitle = 34;
constexpr int kPanelGap = 22;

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
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 1 ? "%.1f" : "%.3f", value);
    return text;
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
            if (bar.value <= 0)
                continue;
            low = low == 0 ? bar.value : std::min(low, bar.value);
            high = std::max(high, bar.value);
        }
        // Whole decades from below the smallest bar to above the largest.
        const double first = low > 0 ? std::floor(std::log10(low)) : 0;
        const double last = high > 0 ? std::ceil(std::log10(high)) : 1;
        const double decades = std::max(1.0, last - first);
        const auto x = [&](double value) {
            return kLabelWidth + static_cast<int>(std::lround((std::log10(value) - first) / decades * kBarArea));
        };
        body += "<text x=\"10\" y=\"" + std::to_string(y + 16) + "\" class=\"panel\">" + escaped(panel.title) + " ("
            + escaped(panel.unit) + ", log scale)</text>\n";
        y += kPanelTitle;
        const int top = y;
        for (const Bar& bar : panel.bars) {
            body += "<text x=\"" + std::to_string(kLabelWidth - 8) + "\" y=\"" + std::to_string(y + 13)
                + "\" class=\"label\">" + escaped(bar.label) + "</text>\n";
            if (bar.value > 0) {
                const int end = x(bar.value);
                body += "<rect x=\"" + std::to_string(kLabelWidth) + "\" y=\"" + std::to_string(y) + "\" width=\""
                    + std::to_string(std::max(1, end - kLabelWidth)) + "\" height=\"" + std::to_string(kBarHeight)
                    + "\"/>\n";
                body += "<text x=\"" + std::to_string(end + 6) + "\" y=\"" + std::to_string(y + 13)
                    + "\" class=\"value\">" + number(bar.value) + "</text>\n";
            }
            y += kBarHeight + kBarGap;
        }
        for (double decade = first; decade <= first + decades; ++decade) {
            const int at = kLabelWidth + static_cast<int>(std::lround((decade - first) / decades * kBarArea));
            body += "<line x1=\"" + std::to_string(at) + "\" y1=\"" + std::to_string(top - 4) + "\" x2=\""
                + std::to_string(at) + "\" y2=\"" + std::to_string(y) + "\" class=\"grid\"/>\n";
            char tick[32];
            std::snprintf(tick, sizeof tick, "%g", std::pow(10.0, decade));
            body += "<text x=\"" + std::to_string(at) + "\" y=\"" + std::to_string(y + 14) + "\" class=\"tick\">" + tick
                + "</text>\n";
        }
        y += 20 + kPanelGap;
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\""
        + std::to_string(y) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(y) + "\">\n"
        + "<style>text{font-family:'Liberation Sans',Arial,sans-serif;font-size:13px;fill:#222}"
          ".title{font-size:16px;font-weight:bold}.panel{font-weight:bold}.label{text-anchor:end}"
          ".tick{text-anchor:middle;fill:#666;font-size:11px}rect{fill:#308cc6}"
          "line.grid{stroke:#ccc;stroke-width:1}</style>\n"
        + "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(kWidth) + "\" height=\"" + std::to_string(y)
        + "\" style=\"fill:#fff\"/>\n<text x=\"10\" y=\"24\" class=\"title\">" + escaped(title) + "</text>\n" + body
        + "</svg>\n";
}

} // namespace shuntline::bench
