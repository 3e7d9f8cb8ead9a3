// The program's allocator, replaced for the tests and benchmarks that link this library: it
// counts every allocation and can be told to fail one, as a full memory would.
#pragma once

#include <cstdint>

namespace shuntline::testing {

// Allocations made so far, and the bytes they asked for, freed or not.
[[nodiscard]] std::uint64_t allocationCount() noexcept;
[[nodiscard]] std::uint64_t allocatedByteCount() noexcept;

// While one lives, the given number of allocations succeed and the one after throws
// std::bad_alloc; then allocations succeed again.
class FailAfter {
public:
    explicit FailAfter(long allocations) noexcept;
    ~FailAfter();
    FailAfter(const FailAfter&) = delete;
    FailAfter& operator=(const FailAfter&) = delete;
    FailAfter(FailAfter&&) = delete;
    FailAfter& operator=(FailAfter&&) = delete;
};

} // namespace shuntline::testing
