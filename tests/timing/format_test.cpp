/*
 * Checks how numbers become text: a fixed two-decimal formatter, a small directive-based Format
 * built around the same two-decimal style, and the choice of decimal separator. The fixed cases
 * run from a table of value, separator and expected text. Format is checked both for what it
 * prints and for refusing arguments that do not fit their directives.
 */
#include "timing/format.h"

#include "tests/support/grid_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace shuntline::timing {
namespace {

struct FixedCase {
    const char* name;
    long double value;
    const char* separator;
    const char* text;
};

class FormatFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixed, RoundsToEighteenDigitsThenToTwoDecimals)
{
    EXPECT_EQ(formatFixed2(GetParam().value, GetParam().separator), GetParam().text);
}

// Just below 2.345, yet 2.345 at 18 significant digits.
const long double kJustBelow2345 = std::nextafter(std::nextafter(2.345L, 0.0L), 0.0L);

// Rounding happens twice, which decides the cases near a half. kJustBelow2345 becomes
// 2.34500000000000000 at 18 digits and then 2.35, while 2.3449 stays below the half and gives
// 2.34. Past 18 digits zeros are printed: 123456789012345678901 ends in 679000. The sign is
// dropped once the rounded result is zero.
INSTANTIATE_TEST_SUITE_P(Boundaries, FormatFixed,
    ::testing::Values(FixedCase{"half_carries_up", 2.345L, ".", "2.35"},
        FixedCase{"just_below_half_at_full_precision", kJustBelow2345, ".", "2.35"},
        FixedCase{"below_half", 2.3449L, ".", "2.34"}, FixedCase{"below_one_has_a_leading_zero", 0.5L, ".", "0.50"},
        FixedCase{"rounds_to_zero", 0.004L, ".", "0.00"}, FixedCase{"rounds_up_from_zero", 0.005L, ".", "0.01"},
        FixedCase{"zero", 0.0L, ".", "0.00"}, FixedCase{"negative_zero_has_no_sign", -0.0L, ".", "0.00"},
        FixedCase{"negative_rounding_to_zero_has_no_sign", -0.001L, ".", "0.00"},
        FixedCase{"negative", -1.005L, ".", "-1.01"}, FixedCase{"carry_through_every_digit", 999.995L, ".", "1000.00"},
        FixedCase{"thousands_are_not_grouped", 1234.5L, ".", "1234.50"},
        FixedCase{"comma_separator", 1234.5L, ",", "1234,50"},
        FixedCase{"large_keeps_eighteen_digits", 123456789012345678901.0L, ".", "123456789012345679000.00"},
        FixedCase{"tiny", 1e-300L, ".", "0.00"}),
    shuntline::testing::ByName());

TEST(FormatFixed, LargestExtendedValuePrintsAllItsIntegerDigits)
{
    // The largest 80-bit extended value is about 1.18973149535723176502 x 10^4932: 4933 integer
    // digits, the first 18 rounding up to end in 177, plus three characters for the point and
    // decimals.
    const std::string text = formatFixed2(LDBL_MAX, ".");
    EXPECT_EQ(text.substr(0, 18), "118973149535723177");
    EXPECT_EQ(text.size(), 4933U + 3U);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(Format, FillsDirectivesInOrder)
{
    EXPECT_EQ(Format("%d moves = %f ms", {std::int32_t{100}, 0.5L}), "100 moves = 0.50 ms");
    EXPECT_EQ(Format("%d", {std::int32_t{INT_MIN}}), "-2147483648");
    EXPECT_EQ(Format("%d", {std::int32_t{-40}}), "-40");
    // A doubled percent sign prints one and takes no argument, so 2.0 still goes to %f.
    EXPECT_EQ(Format("100%% %f", {2.0L}, {","}), "100% 2,00");
    EXPECT_EQ(Format("no directives", {}), "no directives");
}

TEST(Format, DirectiveWithoutItsArgumentIsAnError)
{
    // Arguments are not converted between integer and floating point: a mismatch throws just as a
    // missing argument does.
    EXPECT_THROW((void)Format("%d", {}), EConvertError);
    EXPECT_THROW((void)Format("%d", {1.0L}), EConvertError);
    EXPECT_THROW((void)Format("%f", {std::int32_t{1}}), EConvertError);
    EXPECT_THROW((void)Format("%x", {std::int32_t{1}}), EConvertError);
    EXPECT_THROW((void)Format("trailing %", {}), EConvertError);
}

TEST(DecimalSeparator, OneCharacterOrElseAPoint)
{
    EXPECT_EQ(decimalSeparatorFrom(","), ",");
    EXPECT_EQ(decimalSeparatorFrom("."), ".");
    // Length is judged in characters, so a multi-byte separator passes while two commas do not.
    EXPECT_EQ(decimalSeparatorFrom("\xd9\xab"), "\xd9\xab") << "one character in two bytes";
    EXPECT_EQ(decimalSeparatorFrom(""), ".");
    EXPECT_EQ(decimalSeparatorFrom(",,"), ".");
}

} // namespace
} // namespace shuntline::timing
