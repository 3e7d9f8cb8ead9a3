#pragma once

// A bar chart of benchmark medians as scalable vector graphics: one panel per unit, bars on a
// logarithmic scale, since the medians span several orders of magnitude.

#include <string>
#include <vector>

namespace shuntline::bench {

struct Bar {
    std::string label;
    double value = 0;
};

struct Panel {
    std::string title;
    std::string unit;
    std::vector<Bar> bars;
};

[[nodiscard]] std::string svgChart(const std::string& title, const std::vector<Panel>& panels);

} // namespace shuntline::bench
