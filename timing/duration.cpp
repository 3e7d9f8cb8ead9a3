/*
 * Turns two counter readings into milliseconds. Difference and factor are taken in 64-bit integers
 * and only the division in long double, so the result is rounded once.
 */
#include "timing/duration.h"

#include "timing/math_errors.h"

#include <cmath>
#include <limits>

namespace shuntline::timing {

static_assert(std::numeric_limits<long double>::digits >= 64, "every 64-bit count must convert exactly");

namespace {

// Two's complement wrapping, done in unsigned arithmetic so that it is defined.
std::int64_t wrappingSub(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

std::int64_t wrappingMul(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

} // namespace

long double durationMs(std::int64_t start, std::int64_t stop, std::int64_t frequency)
{
    // Readings 1000 and 2234 at a frequency of 1000 give 1234000 / 1000 = 1234 ms. At nanosecond
    // counts the product stays in range for differences up to about 106 days.
    const std::int64_t scaled = wrappingMul(wrappingSub(stop, start), 1000);
    if (frequency == 0) {
        if (scaled == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const long double quotient = static_cast<long double>(scaled) / static_cast<long double>(frequency);
    if (!std::isfinite(quotient))
        throw EOverflow();
    return quotient;
}

} // namespace shuntline::timing
