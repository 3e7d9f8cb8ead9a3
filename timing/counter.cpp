/*
 * Reads the standard library's steady clock as whole nanoseconds, the unit that the header's
 * constant frequency stands for.
 */
#include "timing/counter.h"

#include <chrono>

namespace shuntline::timing {

std::int64_t MonotonicCounter::count()
{
    static_assert(std::chrono::steady_clock::is_steady);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

} // namespace shuntline::timing
