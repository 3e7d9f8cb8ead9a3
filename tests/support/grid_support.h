#pragma once

#include "grid/demo_contents.h"
#include "grid/grid_view.h"
#include "grid/string_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shuntline::grid::testing {

// Remembers what a grid told it, in order, from its making to its end or the grid's. Final, and
// never deleted through the view interface, whose destructor is protected.
class RecordingView final : public GridView { // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    explicit RecordingView(TStringGrid& grid) : grid_(&grid) { grid_->attachView(*this); }
    ~RecordingView()
    {
        if (grid_ != nullptr)
            grid_->detachView(*this);
    }
    RecordingView(const RecordingView&) = delete;
    RecordingView& operator=(const RecordingView&) = delete;

    void cellChanged(std::int32_t col, std::int32_t row) override
    {
        calls.push_back("cell " + std::to_string(col) + "," + std::to_string(row));
    }
    void cellsChanged() override { calls.emplace_back("cells"); }
    void selectionChanged(const SelectionChange& change) override
    {
        calls.push_back("selection " + std::to_string(change.after.top) + "-" + std::to_string(change.after.bottom));
    }
    void scrolled() override { calls.emplace_back("scroll"); }
    void visibilityChanged() override { calls.emplace_back("visible"); }
    void showChangesNow() override { calls.emplace_back("paint"); }
    void gridDestroyed() noexcept override
    {
        grid_ = nullptr;
        gridGone = true;
    }

    // Calls that are `call`, or begin with it and a blank.
    [[nodiscard]] std::size_t countOf(const std::string& call) const
    {
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(),
            [&](const std::string& made) { return made == call || made.starts_with(call + " "); }));
    }

    std::vector<std::string> calls;
    bool gridGone = false;

private:
    TStringGrid* grid_;
};

// The window's grid: 5 columns, 20 rows, one header row, no fixed column, filled with the demo
// contents, its client height the one the layout gives it at the design resolution.
inline constexpr GridDimensions kDemoDimensions = kDemoGridDimensions;
inline constexpr std::int32_t kDesignClientHeight = kDemoClientHeight;

inline void makeDemo(TStringGrid& grid)
{
    fillDemoGrid(grid);
    grid.setClientHeight(kDesignClientHeight);
}

// The column-0 numbers of rows 1 to RowCount - 1, top to bottom.
inline std::vector<int> rowOrder(const TStringGrid& grid)
{
    std::vector<int> order;
    for (std::int32_t r = 1; r < grid.RowCount(); ++r)
        order.push_back(std::stoi(std::string(grid.Cells(0, r))));
    return order;
}

// The column-0 numbers of the demo grid as it starts: 1 to 19.
inline std::vector<int> startOrder()
{
    std::vector<int> order(19);
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k) + 1;
    return order;
}

// The start order after the row at `from` has moved to `to`, made without exchanges.
inline std::vector<int> movedOrder(std::int32_t from, std::int32_t to)
{
    std::vector<int> order = startOrder();
    const int value = order[static_cast<std::size_t>(from - 1)];
    order.erase(order.begin() + (from - 1));
    order.insert(order.begin() + (to - 1), value);
    return order;
}

// Every data row still carries the texts and record number that start-up gave the row whose
// number it shows; the header row is untouched; no other slot holds anything.
inline ::testing::AssertionResult rowsIntact(const TStringGrid& grid)
{
    for (std::int32_t c = 0; c < grid.ColCount(); ++c) {
        if (grid.Cells(c, 0) != "Column " + std::to_string(c + 1) || grid.Objects(c, 0) != nullptr)
            return ::testing::AssertionFailure() << "header cell " << c << " changed";
    }
    for (std::int32_t r = 1; r < grid.RowCount(); ++r) {
        const int origin = std::stoi(std::string(grid.Cells(0, r)));
        if (objectToRecord(grid.Objects(0, r)) != 10 * origin)
            return ::testing::AssertionFailure() << "row " << r << " lost its record number";
        const std::string letters(4, static_cast<char>(64 + origin));
        for (std::int32_t c = 1; c < grid.ColCount(); ++c) {
            if (grid.Cells(c, r) != letters + std::to_string(c) || grid.Objects(c, r) != nullptr)
                return ::testing::AssertionFailure()
                    << "cell " << c << "," << r << " does not belong to row " << origin;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace shuntline::grid::testing

namespace shuntline::testing {

// Names a parameterised case after the `name` member of its parameter.
struct ByName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const
    {
        return param.param.name;
    }
};

} // namespace shuntline::testing
