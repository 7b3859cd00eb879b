// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/save_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "numbers/real_chars.h"

namespace {

// Both the rounding in seven_digits and the choice of form in layout keep to this limit. The
// rounding passes one less, because a precision counts only the digits after the point.
constexpr int kSingleDigits = 7;

// The digits d1..dk of a value d1.d2..dk x 10^exponent, without trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Splits the scientific text into its digits and its power of ten: 9.999993e-02 becomes digits
// 9999993 and exponent -2. The value must be finite and not negative, since a sign would be
// dropped here and the text of an infinity has no exponent to split off.
Decimal scientific(float value, std::optional<int> precision) {
    std::array<char, 64> buffer{};
    const char* end = real_chars::to_scientific(buffer.data(), buffer.data() + buffer.size(), value, precision);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') decimal.digits += c;
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    const std::string_view exponent = text.substr(e + 1);
    // from_chars takes a minus sign but not a plus, so a leading plus is stepped over.
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(),
                    decimal.exponent);
    return decimal;
}

// The shortest digits that read back as exactly this single when 7 are enough;
// otherwise those of the single nearest to its 7-digit rounding, so that what
// is written always reads back to a value that is written the same way again.
Decimal seven_digits(float value) {
    Decimal shortest = scientific(value, std::nullopt);
    if (shortest.digits.size() <= kSingleDigits) return shortest;
    // For example, 16777216 needs eight digits, so it is rounded to 1.677722e+07, read back as
    // 16777220 and written with that single's shortest digits, 1677722. If the rounded text cannot
    // be read back, the value keeps its own digits.
    std::array<char, 64> buffer{};
    const char* rounded =
        real_chars::to_scientific(buffer.data(), buffer.data() + buffer.size(), value, kSingleDigits - 1);
    const float reread =
        real_chars::from_text<float>({buffer.data(), static_cast<std::size_t>(rounded - buffer.data())})
            .value_or(value);
    return scientific(reread, std::nullopt);
}

std::string layout(const Decimal& d) {
    const std::size_t k = d.digits.size();
    const int whole_digits = d.exponent + 1;  // digits before the point
    std::string text;
    // The point falls within or just after the digits: 15 with exponent 2 is padded to 150, and
    // 125 with exponent 0 becomes 1.25.
    if (whole_digits > 0 && whole_digits <= kSingleDigits) {
        const auto whole = static_cast<std::size_t>(whole_digits);
        if (whole >= k) {
            text.append(d.digits).append(whole - k, '0');
        } else {
            text.append(d.digits, 0, whole).append(1, '.').append(d.digits, whole);
        }
        return text;
    }
    // Below 1, the zeros after the point count towards the limit: 25 with exponent -2 gives .025,
    // three places, while 9999993 with exponent -2 would take eight and goes on to the exponent
    // form.
    if (whole_digits <= 0 && static_cast<int>(k) - whole_digits <= kSingleDigits) {
        text.append(1, '.').append(static_cast<std::size_t>(-whole_digits), '0').append(d.digits);
        return text;
    }
    text.append(d.digits, 0, 1);
    if (k > 1) text.append(1, '.').append(d.digits, 1);
    const int magnitude = std::abs(d.exponent);
    text.append(d.exponent < 0 ? "E-" : "E+");
    // The exponent has at least two digits, so 7 is written as E+07.
    if (magnitude < 10) text.append(1, '0');
    text.append(std::to_string(magnitude));
    return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks skipped, up to the next blank, comma or the end of the line.
std::string_view number_token(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    // An empty token makes both readers return nullopt; taking substr from npos would throw.
    if (start == std::string_view::npos) return {};
    const std::string_view rest = line.substr(start);
    return rest.substr(0, rest.find_first_of(" ,"));
}

}  // namespace

std::string format_integer(std::int64_t value) {
    std::array<char, 24> buffer{};
    buffer[0] = value < 0 ? '-' : ' ';
    // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not fit
    // the signed type.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The last byte is kept from the digits so that the closing blank has room.
    const auto result = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size() - 1, magnitude);
    *result.ptr = ' ';
    return std::string(buffer.data(), static_cast<std::size_t>(result.ptr + 1 - buffer.data()));
}

std::string format_single(float value) {
    // Caught before the sign is looked at, or negative zero would be written with a minus.
    if (value == 0.0f) return " 0 ";  // also -0
    const char sign = std::signbit(value) ? '-' : ' ';
    std::string text(1, sign);
    text.append(std::isfinite(value) ? layout(seven_digits(std::fabs(value))) : std::isnan(value) ? "NaN" : "Inf");
    text.append(1, ' ');
    return text;
}

std::optional<std::int64_t> read_integer(std::string_view line, std::int64_t lo, std::int64_t hi) {
    std::string_view token = number_token(line);
    bool negative = false;
    if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (token.empty()) return std::nullopt;
    // Capping at 2^40 after each digit keeps a long run of digits from overflowing, as ten times
    // the cap plus 9 still fits in 64 bits. A larger number comes out as the cap, so it is refused
    // here only when lo..hi ends below that. ItemReader passes the full 64-bit range and then
    // checks against limits no higher than 2147483647.
    constexpr std::int64_t kBeyondAnyRange = std::int64_t{1} << 40;
    std::int64_t magnitude = 0;
    for (const char c : token) {
        if (!is_digit(c)) return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c - '0'), kBeyondAnyRange);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<float> read_single(std::string_view line) {
    std::string_view token = number_token(line);
    // Rebuilt as [-]W.FeX so that every form the writer may use reads the same way.
    std::string plain;
    if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
        if (token.front() == '-') plain += '-';
        token.remove_prefix(1);
    }
    std::size_t i = 0;
    std::string whole, fraction;
    while (i < token.size() && is_digit(token[i])) whole += token[i++];
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && is_digit(token[i])) fraction += token[i++];
    }
    // Digits on one side of the point are enough, but a lone sign or point is refused.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    plain += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    if (i < token.size()) {
        const char letter = token[i++];
        if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return std::nullopt;
        // All four letters become e, so 1.5D+02 is passed on as 1.5e+02.
        plain += 'e';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) plain += token[i++];
        const std::size_t exponent_start = i;
        while (i < token.size() && is_digit(token[i])) plain += token[i++];
        // The exponent needs a digit and must end the token, so 1E+ and 1E5x are refused.
        if (i == exponent_start || i != token.size()) return std::nullopt;
    }
    return real_chars::from_text<float>(plain);
}
