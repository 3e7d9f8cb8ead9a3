#pragma once

// Milliseconds between two counter readings, in the 80-bit extended type.

#include <cstdint>

namespace shuntline::timing {

// 1000 x (stop - start) in wrapping 64-bit arithmetic, converted exactly and divided by the
// frequency. A zero frequency is an error (EZeroDivide, or EInvalidOp when nothing elapsed):
// no infinity or NaN ever comes out.
[[nodiscard]] long double durationMs(std::int64_t start, std::int64_t stop, std::int64_t frequency);

} // namespace shuntline::timing
