// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A single in scientific notation and back, through std::to_chars and
// std::from_chars where the standard library has them for floating point.
// The browser build's library (LLVM 14's) has them for integers only: there
// the C library does the same, the shortest form found as the fewest digits
// that read back to the very same single.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace float_chars {

// Writes value as d.ddde±x into [first, last); returns the end of what was written.
inline char* to_scientific(char* first, char* last, float value, std::optional<int> precision) {
#if defined(__cpp_lib_to_chars)
    return (precision ? std::to_chars(first, last, value, std::chars_format::scientific, *precision)
                      : std::to_chars(first, last, value, std::chars_format::scientific))
        .ptr;
#else
    const auto size = static_cast<std::size_t>(last - first);
    const auto print = [&](int digits) {
        const int written = std::snprintf(first, size, "%.*e", digits, static_cast<double>(value));
        return written < 0 ? first : first + std::min<std::size_t>(static_cast<std::size_t>(written), size - 1);
    };
    if (precision) return print(*precision);
    // A single needs at most 9 significant digits to come back unchanged.
    for (int digits = 0; digits < 9; ++digits) {
        char* end = print(digits);
        if (std::strtof(std::string(first, end).c_str(), nullptr) == value) return end;
    }
    return print(8);
#endif
}

// The single that text (a plain decimal with an optional exponent) spells, or
// nothing when it is not one or lies outside the singles.
inline std::optional<float> from_text(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
#else
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || copy.empty() || errno == ERANGE) return std::nullopt;
    return value;
#endif
}

}  // namespace float_chars
