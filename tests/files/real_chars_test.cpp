// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's float text (the browser build's) against the standard
// library's (the desktop's): the same digits and the same values, so a saved
// game or a recording reads and writes alike in every build.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "numbers/real_chars.h"

namespace {

template <typename Real>
std::string standard(Real value, std::optional<int> precision) {
    char text[64];
    const auto result = precision
                            ? std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, *precision)
                            : std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, result.ptr);
}

template <typename Real>
std::string c_library(Real value, std::optional<int> precision) {
    char text[64];
    return std::string(text, real_chars::c_to_scientific(text, text + sizeof text, value, precision));
}

template <typename Real>
Real from_bits(std::uint64_t bits) {
    Real value;
    if constexpr (sizeof(Real) == 4) {
        const auto narrow = static_cast<std::uint32_t>(bits);
        std::memcpy(&value, &narrow, sizeof value);
    } else {
        std::memcpy(&value, &bits, sizeof value);
    }
    return value;
}

template <typename Real>
class RealChars : public testing::Test {};
using Reals = testing::Types<float, double>;
TYPED_TEST_SUITE(RealChars, Reals);

// Below a power of two the values lie twice as close as above it: there the
// nearest short decimal may not read back while the next one up does.
TYPED_TEST(RealChars, TheShortestDigitsAgreeAtEveryPowerOfTwoAndBesideIt) {
    using Real = TypeParam;
    const int lowest = std::numeric_limits<Real>::min_exponent - std::numeric_limits<Real>::digits;
    for (int e = lowest; e < std::numeric_limits<Real>::max_exponent; ++e) {
        const Real power = std::ldexp(Real(1), e);
        for (const Real v : {power, -power, std::nextafter(power, Real(0)), std::nextafter(power, Real(4) * power)}) {
            ASSERT_EQ(c_library<Real>(v, std::nullopt), standard<Real>(v, std::nullopt)) << std::hexfloat << v;
        }
    }
}

TYPED_TEST(RealChars, TheDigitsAgreeForAnyValue) {
    using Real = TypeParam;
    std::mt19937_64 bits(20261221);
    int checked = 0;
    const int samples = sizeof(Real) == 4 ? 60000 : 15000;
    while (checked < samples) {
        const Real v = from_bits<Real>(bits());
        if (!std::isfinite(v)) continue;
        ++checked;
        ASSERT_EQ(c_library<Real>(v, std::nullopt), standard<Real>(v, std::nullopt)) << std::hexfloat << v;
        // The save's seven digits.
        ASSERT_EQ(c_library<Real>(v, 6), standard<Real>(v, 6)) << std::hexfloat << v;
    }
    for (const Real v : {Real(0), Real(0.1), Real(1) / Real(3), std::numeric_limits<Real>::max(),
                         std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::min()}) {
        EXPECT_EQ(c_library<Real>(v, std::nullopt), standard<Real>(v, std::nullopt)) << std::hexfloat << v;
    }
}

// Every text the two ways read alike: the same value, or both none.
TYPED_TEST(RealChars, TheSameTextsReadAsTheSameValues) {
    using Real = TypeParam;
    const char* texts[] = {
        "0",
        "-0",
        "1",
        "12.5",
        ".5",
        "5.",
        "-3.25e+02",
        "1E5",
        "2.5e-3",
        "00012",
        "1e-40",
        "1.4e-45",
        "0.7e-45",
        "1e-46",
        "1e-310",
        "1e-330",
        "3.4028235e38",
        "3.4028236e38",
        "1.8e308",
        "2e308",
        "0e999",
        "0.000e-999",
        "123456789012345678901234567890",
        "+1",
        " 1",
        "1 ",
        "1e",
        "1e+",
        "e5",
        ".",
        "-",
        "",
        "inf",
        "nan",
        "0x1p3",
        "1.2.3",
        "1,5",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::optional<Real> by_c = real_chars::c_from_text<Real>(text);
        const std::optional<Real> by_standard = real_chars::from_text<Real>(text);
        ASSERT_EQ(by_c.has_value(), by_standard.has_value());
        if (by_c) {
            EXPECT_EQ(std::memcmp(&*by_c, &*by_standard, sizeof(Real)), 0)
                << std::hexfloat << *by_c << " " << *by_standard;
        }
    }
    // A subnormal is a value like any other; what vanishes or overflows is none.
    EXPECT_TRUE(real_chars::c_from_text<Real>(sizeof(Real) == 4 ? "1e-40" : "1e-310").has_value());
    EXPECT_FALSE(real_chars::c_from_text<Real>(sizeof(Real) == 4 ? "1e-46" : "1e-330").has_value());
    EXPECT_FALSE(real_chars::c_from_text<Real>(sizeof(Real) == 4 ? "3.5e38" : "2e308").has_value());
}

}  // namespace
