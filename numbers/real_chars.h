// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Singles and doubles as decimal text and back, the same text and the same
// values in every build. std::to_chars and std::from_chars do it where the
// standard library has them for floating point; the browser build's library
// (LLVM 14's) has them for integers only, and there the C library does it:
// its printf rounds correctly and its strtof/strtod read correctly, and the
// few places where that alone would give other digits or refuse another text
// are put right below. Both forms are compiled everywhere, so the desktop's
// tests can hold the C library's against the standard library's.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace real_chars {

// As many significant digits as always bring a value back unchanged.
template <typename Real>
inline constexpr int kRoundTripDigits = std::is_same_v<Real, float> ? 9 : 17;

namespace detail {

template <typename Real>
Real read_c(const char* text) {
    if constexpr (std::is_same_v<Real, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The printf form d.ddde±XX of `digits` (the significant digits) and the
// decimal exponent, into [first, last).
inline char* write_scientific(char* first, char* last, const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    text += tail;
    const auto size = std::min<std::size_t>(text.size(), static_cast<std::size_t>(last - first));
    return std::copy_n(text.data(), size, first);
}

// The next decimal up in the last digit of printf's d.ddde±XX text.
inline std::string one_digit_up(std::string_view text) {
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    if (at == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    } else {
        ++digits[at - 1];
    }
    char out[64];
    return std::string(out, write_scientific(out, out + sizeof out, digits, exponent));
}

}  // namespace detail

// Writes value (finite, not negative zero) as d.ddde±XX into [first, last),
// with `precision` digits after the point, or the fewest that read back as
// the very same value (the one of them nearest to it); returns the end of
// what was written. The C library's way.
template <typename Real>
char* c_to_scientific(char* first, char* last, Real value, std::optional<int> precision) {
    const auto size = static_cast<std::size_t>(last - first);
    const auto print = [&](int digits) {
        const int written = std::snprintf(first, size, "%.*e", digits, static_cast<double>(value));
        return written < 0 ? first : first + std::min<std::size_t>(static_cast<std::size_t>(written), size - 1);
    };
    if (precision) return print(*precision);
    int binary_exponent = 0;
    const bool power_of_two = std::frexp(value, &binary_exponent) == (value < 0 ? Real(-0.5) : Real(0.5));
    for (int digits = 0; digits < kRoundTripDigits<Real> - 1; ++digits) {
        char* end = print(digits);
        const std::string text(first, end);
        const Real back = detail::read_c<Real>(text.c_str());
        if (back == value) return end;
        // Below a power of two the next value down is half as far as the next
        // one up, so the nearest decimal may fall short below while the next
        // one above still reads back: that one is the shortest form then.
        if (power_of_two && std::fabs(back) < std::fabs(value)) {
            const std::string up = detail::one_digit_up(value < 0 ? text.substr(1) : text);
            if (detail::read_c<Real>(up.c_str()) == std::fabs(value)) {
                char* at = first;
                if (value < 0 && at < last) *at++ = '-';
                return std::copy_n(up.data(), std::min<std::size_t>(up.size(), static_cast<std::size_t>(last - at)),
                                   at);
            }
        }
    }
    return print(kRoundTripDigits<Real> - 1);
}

// The finite value a plain decimal ([-]digits[.digits][e[±]digits]) spells,
// nothing when the text is not one or lies beyond the type's range (a text
// that rounds to zero though a digit is not 0, or to infinity); a value
// among the subnormals is read as itself. The C library's way.
template <typename Real>
std::optional<Real> c_from_text(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    bool digit_seen = false;
    bool nonzero_seen = false;
    const auto digits = [&] {
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digit_seen = true;
            nonzero_seen = nonzero_seen || text[i] != '0';
            ++i;
        }
    };
    digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits();
    }
    if (!digit_seen) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t exponent_start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponent_start) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // strtof/strtod also flag subnormal results (errno ERANGE), which are values
    // all the same: only what overflows or vanishes to zero is out of range.
    const Real value = detail::read_c<Real>(std::string(text).c_str());
    if (!std::isfinite(value) || (value == 0 && nonzero_seen)) return std::nullopt;
    return value;
}

// The standard library's way where there is one, the C library's otherwise.
template <typename Real>
char* to_scientific(char* first, char* last, Real value, std::optional<int> precision) {
#if defined(__cpp_lib_to_chars)
    return (precision ? std::to_chars(first, last, value, std::chars_format::scientific, *precision)
                      : std::to_chars(first, last, value, std::chars_format::scientific))
        .ptr;
#else
    return c_to_scientific(first, last, value, precision);
#endif
}

// The shortest text that reads back as the very same value: std::to_chars'
// plain form where there is one (12.5), the scientific one otherwise (1.25e+01).
template <typename Real>
std::string shortest(Real value) {
    char text[64];
#if defined(__cpp_lib_to_chars)
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
    return std::string(text, c_to_scientific(text, text + sizeof text, value, std::nullopt));
#endif
}

template <typename Real>
std::optional<Real> from_text(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    Real value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
#else
    return c_from_text<Real>(text);
#endif
}

}  // namespace real_chars
