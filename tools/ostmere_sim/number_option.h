// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An option's value as a number within its range, the whole text and
// nothing else ("12", never "12x"); a float that is not a number is out of
// every range.

#include <charconv>
#include <string_view>

template <typename Number>
bool parse_number(std::string_view text, Number lo, Number hi, Number& out) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !(value >= lo && value <= hi)) {
        return false;
    }
    out = value;
    return true;
}
