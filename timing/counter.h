#pragma once

// The high-resolution counter that the timed series read: a count and a constant frequency
// in counts per second. Passed in, never read directly, so tests can hand in their own.

#include <cstdint>

namespace shuntline::timing {

class Counter {
public:
    virtual ~Counter() = default;
    [[nodiscard]] virtual std::int64_t count() = 0;
    [[nodiscard]] virtual std::int64_t frequency() = 0;

protected:
    Counter() = default;
    Counter(const Counter&) = default;
    Counter& operator=(const Counter&) = default;
    Counter(Counter&&) = default;
    Counter& operator=(Counter&&) = default;
};

// The system's monotonic clock, in nanoseconds.
class MonotonicCounter final : public Counter {
public:
    [[nodiscard]] std::int64_t count() override;
    [[nodiscard]] std::int64_t frequency() override { return 1'000'000'000; }
};

} // namespace shuntline::timing
