#include "grid/cell_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace shuntline::grid {
namespace {

class CellTextLength : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CellTextLength, CopiesAndMovesKeepTheBytes)
{
    std::string bytes(GetParam(), 'x');
    if (!bytes.empty())
        bytes[0] = '\0'; // a byte string, not a C string
    CellText original(bytes);
    CellText copy(original);
    CellText assigned;
    assigned = original;
    CellText moved(std::move(copy));

    EXPECT_EQ(original.view(), bytes);
    EXPECT_EQ(assigned.view(), bytes);
    EXPECT_EQ(moved.view(), bytes);
    EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from text is empty

    original = CellText("other");
    EXPECT_EQ(assigned.view(), bytes) << "a shared text changed under its other holder";
}

// Around the inline capacity, where storage switches from inline to shared.
INSTANTIATE_TEST_SUITE_P(AroundInlineCapacity, CellTextLength,
    ::testing::Values(0U, 1U, CellText::kInlineCapacity, CellText::kInlineCapacity + 1, 200U));

TEST(CellText, SelfAssignmentKeepsASharedText)
{
    CellText text(std::string(40, 'a'));
    const CellText& alias = text;
    text = alias;
    EXPECT_EQ(text.view(), std::string(40, 'a'));
}

} // namespace
} // namespace shuntline::grid
