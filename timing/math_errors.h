#pragma once

// The errors of the program's own floating-point arithmetic, with its messages.

#include <stdexcept>

namespace shuntline::timing {

class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EZeroDivide final : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp final : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow final : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

} // namespace shuntline::timing
