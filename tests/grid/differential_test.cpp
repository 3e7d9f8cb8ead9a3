// Random use of the grid, the list and the mover against a plain model of what they must do:
// rows as vectors of texts and objects, a move as taking the row out and putting it back in. With
// and without listeners on the list, views on the grid, open brackets and long, shared texts.

#include "grid/row_mover.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace shuntline::grid {
namespace {

struct ModelCell {
    std::string text;
    ObjectSlot object = nullptr;
};
using ModelRow = std::vector<ModelCell>;

// What the grid contract says, and nothing of how the grid keeps it.
struct Model {
    std::vector<ModelRow> rows;
    std::vector<ModelCell> list;
    std::int32_t row = 1;
    std::int32_t top = 1;
    static constexpr std::int32_t kPage = 9;

    void setRow(std::int32_t to)
    {
        if (to == row)
            return;
        row = to;
        if (to < top)
            top = to;
        else if (to >= top + kPage)
            top = to - kPage + 1;
    }
    // The row that moved, if one did.
    std::optional<ModelRow> move(std::int32_t to)
    {
        const auto last = static_cast<std::int32_t>(rows.size()) - 1;
        if (row >= to && to < 1)
            to = 1;
        to = std::min(to, last);
        if (to == row)
            return std::nullopt;
        ModelRow moved = rows[static_cast<std::size_t>(row)];
        rows.erase(rows.begin() + row);
        rows.insert(rows.begin() + to, moved);
        setRow(to);
        return moved;
    }
};

std::string randomText(std::mt19937& random)
{
    // Short texts live in the cell, long ones are shared between the copies.
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 3)(random) == 0 ? 30 : 4;
    std::string text(length, 'a');
    for (char& c : text)
        c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random));
    return text;
}

::testing::AssertionResult same(const TStringGrid& grid, const TStringList& list, const Model& model)
{
    for (std::int32_t r = 0; r < grid.RowCount(); ++r)
        for (std::int32_t c = 0; c < grid.ColCount(); ++c) {
            const ModelCell& cell = model.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (grid.Cells(c, r) != cell.text || grid.Objects(c, r) != cell.object)
                return ::testing::AssertionFailure() << "cell " << c << "," << r;
        }
    if (list.Count() != static_cast<std::int32_t>(model.list.size()))
        return ::testing::AssertionFailure() << "the list holds " << list.Count() << " entries";
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const ModelCell& entry = model.list[static_cast<std::size_t>(i)];
        if (list.Strings(i) != entry.text || list.Objects(i) != entry.object)
            return ::testing::AssertionFailure() << "list entry " << i;
    }
    if (grid.Row() != model.row || grid.TopRow() != model.top)
        return ::testing::AssertionFailure() << "row " << grid.Row() << " top " << grid.TopRow();
    return ::testing::AssertionSuccess();
}

class RandomUse : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomUse, GridListAndMoverDoWhatThePlainModelDoes)
{
    std::mt19937 random(GetParam());
    const auto chance = [&](int in) { return std::uniform_int_distribution<int>(0, in - 1)(random) == 0; };
    const auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };

    TStringGrid grid(testing::kDemoDimensions);
    testing::makeDemo(grid);
    Model model;
    for (std::int32_t r = 0; r < grid.RowCount(); ++r) {
        ModelRow row;
        for (std::int32_t c = 0; c < grid.ColCount(); ++c)
            row.push_back({std::string(grid.Cells(c, r)), grid.Objects(c, r)});
        model.rows.push_back(row);
    }
    TStringList list;
    int heard = 0;
    if (chance(2))
        list.OnChange = [&] { ++heard; };
    std::optional<testing::RecordingView> view;
    if (chance(2))
        view.emplace(grid);

    for (int step = 0; step < 300; ++step) {
        // Work inside an open bracket changes what listeners hear, never what is stored.
        const bool bracketed = chance(5);
        if (bracketed) {
            grid.Rows(between(0, 19)).BeginUpdate();
            list.BeginUpdate();
        }
        switch (between(0, 4)) {
        case 0: {
            const std::int32_t to = between(-3, 23);
            const bool withList = chance(2);
            if (withList)
                MoveGridRow(grid, to, list);
            else
                MoveGridRow(grid, to);
            // Afterwards the list that served the move holds the moved row.
            if (const std::optional<ModelRow> moved = model.move(to); moved && withList)
                model.list = *moved;
            break;
        }
        case 1: {
            const std::int32_t c = between(0, 4);
            const std::int32_t r = between(0, 19);
            const std::string text = randomText(random);
            grid.setCells(c, r, text);
            model.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].text = text;
            break;
        }
        case 2: {
            const std::int32_t from = between(0, 19);
            const std::int32_t to = between(0, 19);
            grid.Rows(to).Assign(grid.Rows(from));
            model.rows[static_cast<std::size_t>(to)] = model.rows[static_cast<std::size_t>(from)];
            break;
        }
        case 3: {
            const std::int32_t from = between(0, 19);
            list.Assign(grid.Rows(from));
            model.list = model.rows[static_cast<std::size_t>(from)];
            if (chance(2)) {
                const std::int32_t to = between(0, 19);
                grid.Rows(to).Assign(list);
                model.rows[static_cast<std::size_t>(to)] = model.list;
            }
            break;
        }
        default: {
            const std::int32_t to = between(1, 19);
            grid.setRow(to);
            model.setRow(to);
            break;
        }
        }
        if (bracketed) {
            list.EndUpdate();
            grid.Rows(0).EndUpdate();
        }
        ASSERT_TRUE(same(grid, list, model)) << "seed " << GetParam() << ", step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::Range(1U, 41U));

} // namespace
} // namespace shuntline::grid
