/*
 * Pins the arithmetic that turns two counter readings and a tick frequency into milliseconds: the
 * difference times 1000, wrapped to 64 bits, then divided in long double. A zero frequency must
 * end in an exception, and the wrapped product decides which one.
 */
#include "timing/duration.h"

#include "timing/math_errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace shuntline::timing {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(Duration, IsMillisecondsInExtendedPrecision)
{
    // (3500 - 1000) x 1000 / 1000 = 2500. The comparisons are exact, with no tolerance.
    EXPECT_EQ(durationMs(1000, 3500, 1000), 2500.0L);
    EXPECT_EQ(durationMs(0, 1, 3), 1000.0L / 3.0L);
    EXPECT_EQ(durationMs(0, 1'000'000'000, 1'000'000'000), 1000.0L);
    EXPECT_EQ(durationMs(5, 5, 10), 0.0L);
    // Every 64-bit product converts exactly.
    EXPECT_EQ(durationMs(0, 9'000'000'000'000'001, 1000), 9'000'000'000'000'001.0L);
}

TEST(Duration, WrapsLikeTheCounterArithmetic)
{
    EXPECT_EQ(durationMs(kMax, kMin, 1), 1000.0L) << "the difference wraps to 1";
    // kMax / 2 is 2^62 - 1, so the product wraps to -1000. It is formed unsigned because signed
    // overflow is undefined.
    const auto wrapped = static_cast<std::int64_t>(static_cast<std::uint64_t>(kMax / 2) * 1000U);
    EXPECT_EQ(durationMs(0, kMax / 2, 1), static_cast<long double>(wrapped)) << "the product wraps";
    EXPECT_EQ(durationMs(10, 0, 1000), -10.0L);
    EXPECT_EQ(durationMs(0, 10, -1000), -10.0L);
}

TEST(Duration, ZeroFrequencyIsAnErrorNeverInfinityOrNaN)
{
    try {
        (void)durationMs(0, 7, 0);
        FAIL();
    } catch (const EZeroDivide& error) {
        EXPECT_STREQ(error.what(), "Floating point division by zero");
    }
    // Equal readings make it zero over zero, which has its own exception type.
    try {
        (void)durationMs(7, 7, 0);
        FAIL();
    } catch (const EInvalidOp& error) {
        EXPECT_STREQ(error.what(), "Invalid floating point operation");
    }
    // 1000 x 2^61 wraps to zero: nothing elapsed as far as the arithmetic can tell.
    EXPECT_THROW((void)durationMs(0, std::int64_t{1} << 61, 0), EInvalidOp);
}

} // namespace
} // namespace shuntline::timing
