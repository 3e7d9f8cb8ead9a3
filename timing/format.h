#pragma once

// Number formatting for output lines: "%d" for a 32-bit integer and "%f" for an extended value
// with exactly two decimals, with the user's decimal symbol. Independent of the C library's
// locale, which the toolkit sets from the environment.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace shuntline::timing {

struct FormatSettings {
    std::string decimalSeparator = ".";
};

// The user's decimal symbol when it is one character, "." otherwise (also when it is empty).
[[nodiscard]] std::string decimalSeparatorFrom(std::string_view localeSymbol);

using FormatArg = std::variant<std::int32_t, long double>;

class EConvertError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills "%d", "%f" and "%%" in with the arguments in order; anything else is copied as it is.
// A directive without an argument of its kind throws EConvertError.
[[nodiscard]] std::string Format(
    std::string_view format, std::initializer_list<FormatArg> args, const FormatSettings& settings = {});

[[nodiscard]] std::string formatInteger(std::int32_t value);
// Rounded first to 18 significant digits, then to two decimals with a 5 carrying up.
[[nodiscard]] std::string formatFixed2(long double value, std::string_view decimalSeparator);

} // namespace shuntline::timing
