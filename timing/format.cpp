/*
 * Builds text from a format string and typed arguments. Format walks the string and hands each
 * argument to formatInteger or formatFixed2, which take their digits from std::to_chars; the
 * decimal symbol is put in by hand from the settings. formatFixed2 rounds on decimal digits held
 * in a string, not on the binary value. A directive that does not fit its argument ends in an
 * exception, so no partial text is returned.
 */
#include "timing/format.h"

#include <charconv>
#include <cmath>

namespace shuntline::timing {

namespace {

constexpr int kSignificantDigits = 18;
constexpr std::size_t kDecimals = 2;

[[noreturn]] void invalidFormat(std::string_view format)
{
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Counts the code points of a UTF-8 text.
std::size_t codePoints(std::string_view text)
{
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are passed over: the bytes D9 AB count as one
    // code point.
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U)
            ++count;
    return count;
}

} // namespace

std::string decimalSeparatorFrom(std::string_view localeSymbol)
{
    return codePoints(localeSymbol) == 1 ? std::string(localeSymbol) : std::string(".");
}

std::string formatInteger(std::int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. No terminator is written; result.ptr marks the end.
    char buffer[16];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return {std::begin(buffer), result.ptr};
}

std::string formatFixed2(long double value, std::string_view decimalSeparator)
{
    // These must be settled first: their to_chars text has no 'e' to split at below.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";

    // 18 significant digits, correctly rounded, as d.ddddddddddddddddde±x.
    char buffer[64];
    // The sign is left off here and put back at the end. Rounding to 18 digits first lifts 2.675,
    // which binary cannot hold exactly, to 2.67500000000000000, so that it becomes 2.68.
    const auto converted = std::to_chars(
        std::begin(buffer), std::end(buffer), std::fabs(value), std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(std::begin(buffer), static_cast<std::size_t>(converted.ptr - std::begin(buffer)));
    const std::size_t e = scientific.find('e');
    std::string digits;
    digits.reserve(kSignificantDigits);
    for (const char ch : scientific.substr(0, e))
        if (ch != '.')
            digits.push_back(ch);
    std::string_view exponentText = scientific.substr(e + 1);
    // std::from_chars accepts a minus sign but no plus.
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // Lay the digits out around the decimal point: `integerDigits` of them before it.
    const int pointAt = exponent + 1;
    std::string laidOut;
    std::size_t integerDigits = 1;
    if (pointAt <= 0) {
        // For 0.05 the exponent is -2 and pointAt -1, so two zeros go in front: "005...", read as
        // 0.05.
        laidOut = std::string(static_cast<std::size_t>(1 - pointAt), '0') + digits;
    } else {
        laidOut = digits;
        integerDigits = static_cast<std::size_t>(pointAt);
    }
    // From 16 integer digits on, the 18 digits no longer reach the third decimal; zeros fill the
    // gap so that the index below exists.
    if (laidOut.size() < integerDigits + kDecimals + 1)
        laidOut.resize(integerDigits + kDecimals + 1, '0');

    // Cut after the second decimal; a third decimal of 5 or more carries up.
    const bool roundUp = laidOut[integerDigits + kDecimals] >= '5';
    laidOut.resize(integerDigits + kDecimals);
    if (roundUp) {
        // 9.996 is cut to "999", the carry turns that into "000", and a leading 1 with one more
        // integer digit gives 10.00.
        std::size_t i = laidOut.size();
        while (i > 0 && laidOut[i - 1] == '9')
            laidOut[--i] = '0';
        if (i == 0) {
            laidOut.insert(laidOut.begin(), '1');
            ++integerDigits;
        } else {
            ++laidOut[i - 1];
        }
    }

    // Tested after rounding, so -0.004 gives "0.00" without a minus sign.
    const bool zero = laidOut.find_first_not_of('0') == std::string::npos;
    std::string text;
    text.reserve(laidOut.size() + 2 + decimalSeparator.size());
    if (value < 0 && !zero)
        text.push_back('-');
    text.append(laidOut, 0, integerDigits);
    text.append(decimalSeparator);
    text.append(laidOut, integerDigits, kDecimals);
    return text;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const FormatSettings& settings)
{
    std::string text;
    // Moves on only when a directive uses an argument; "%%" takes none, and arguments left over
    // are ignored.
    const FormatArg* next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text.push_back(format[i]);
            continue;
        }
        if (++i == format.size())
            invalidFormat(format);
        const char directive = format[i];
        if (directive == '%') {
            text.push_back('%');
            continue;
        }
        if (next == args.end())
            invalidFormat(format);
        // The held type must match exactly, with no conversion between the two. Widths and
        // precisions are not parsed: in "%5d" the 5 is taken as the directive and throws.
        if (directive == 'd' && std::holds_alternative<std::int32_t>(*next))
            text += formatInteger(std::get<std::int32_t>(*next));
        else if (directive == 'f' && std::holds_alternative<long double>(*next))
            text += formatFixed2(std::get<long double>(*next), settings.decimalSeparator);
        else
            invalidFormat(format);
        ++next;
    }
    return text;
}

} // namespace shuntline::timing
