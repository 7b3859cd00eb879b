// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the save file writes and reads them.

#include <gtest/gtest.h>

#include "colony/save_numbers.h"

namespace {

// Rounds to single precision after each addition, so the error builds up as it would in repeated
// steps: ten steps of -0.1 from 1 end at -7.450581E-08, not at 0. Writing 0.0f or 0.7f in the
// tables would miss those values.
float stepped(float from, float step, int times) {
    for (int i = 0; i < times; ++i) from += step;
    return from;
}

TEST(SaveNumbers, IntegersAreSignOrBlankDigitsBlank) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {5, " 5 "},
        {-1, "-1 "},
        {2500, " 2500 "},
        {0, " 0 "},
        {-32768, "-32768 "},
        {500000, " 500000 "},
        {2147483647, " 2147483647 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_integer(value), text);
}

TEST(SaveNumbers, SinglesHaveAtMostSevenSignificantDigits) {
    // The form depends on how many digits are needed. 1e-7 fits in seven decimal places and stays
    // .0000001, while .09999993 would need eight and moves to an exponent. 12345678 has eight
    // digits, so it is rounded to 1.234568E+07. Negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {1.0f, " 1 "},
        {stepped(1.0f, -0.1f, 1), " .9 "},
        {0.25f, " .25 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {stepped(1.0f, -0.1f, 3), " .6999999 "},
        {stepped(1.0f, -0.1f, 9), " 9.999993E-02 "},  // the fixed form would need 8 digits
        {1.4901161193847656e-08f, " 1.490116E-08 "},  // a birth rate the steps can leave just above 0
        {stepped(1.0f, -0.1f, 10), "-7.450581E-08 "},
        {0.10000001639127731f, " .1 "},  // needs 8 digits to be exact; 7 are written
        {0.05f, " .05 "},
        {-0.5f, "-.5 "},
        {1.5f, " 1.5 "},
        {100.0f, " 100 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {1e-7f, " .0000001 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_single(value), text) << value;
}

TEST(SaveNumbers, IntegerItemsReadUpToABlankOrComma) {
    // Reading stops at the first blank or comma after the digits, so the x in " 32767 x" is
    // ignored, but in "5a" the letter touches the number and spoils it. Leading blanks are
    // skipped; a tab is not a blank here.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {" 5 ", 5},
        {"-1 ", -1},
        {"5", 5},
        {"   12,3", 12},
        {"+7", 7},
        {" 0 ", 0},
        {" 007 ", 7},
        {"-32768 ", -32768},
        {" 32767 x", 32767},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"x", std::nullopt},
        {" 1.5 ", std::nullopt},
        {"5a", std::nullopt},
        {"-", std::nullopt},
        {" 32768 ", std::nullopt},
        {"-32769", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {",5", std::nullopt},
        {"\t5", std::nullopt},
    };
    // The caller sets the range, both ends included: 32767 passes and 32768 gives no value, as
    // does a number too long for 64 bits.
    for (const auto& [line, value] : cases) EXPECT_EQ(read_integer(line, -32768, 32767), value) << "'" << line << "'";
}

TEST(SaveNumbers, SingleItemsReadPlainAndExponentForms) {
    // The mantissa needs a digit on at least one side of the point, and an exponent letter, E or
    // D, needs digits after it. 1e99 is well formed but too large for a float, so it gives no
    // value.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {" .9 ", stepped(1.0f, -0.1f, 1)},
        {" 1 ", 1.0f},
        {" 0 ", 0.0f},
        {" .25 ", 0.25f},
        {"0.9", 0.9f},
        {"+.5", 0.5f},
        {"5.", 5.0f},
        {" 9.999993E-02 ", stepped(1.0f, -0.1f, 9)},
        {" 9.999993D-02 ", stepped(1.0f, -0.1f, 9)},
        {" 1.490116E-08 ", 1.490116e-08f},
        {"1E-08", 1e-8f},
        {"1e+2", 100.0f},
        {"-.5", -0.5f},
        {"", std::nullopt},
        {".", std::nullopt},
        {"E5", std::nullopt},
        {"1E", std::nullopt},
        {"1E+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"1e99", std::nullopt},
        {"1x", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& [line, value] : cases) EXPECT_EQ(read_single(line), value) << "'" << line << "'";
}

TEST(SaveNumbers, EveryReachableBirthRateReadsBackAsWritten) {
    // Every value the status screen's steps of 0.1 can leave, written and read twice.
    float up = 0.0f, down = 1.0f;
    for (int step = 0; step <= 10; ++step) {
        for (const float rate : {up, down}) {
            const std::string once = format_single(rate);
            const auto back = read_single(once);
            ASSERT_TRUE(back) << once;
            // Texts are compared rather than floats, because seven digits can lose the last bit:
            // 0.10000001639 is written as .1 and reads back as its neighbour.
            EXPECT_EQ(format_single(*back), once);
        }
        // Clamping matters at the last step: going down from 1 would otherwise leave -7.450581E-08
        // instead of 0.
        up = std::min(up + 0.1f, 1.0f);
        down = std::max(down - 0.1f, 0.0f);
    }
    EXPECT_EQ(read_single(format_single(stepped(1.0f, -0.1f, 1))), stepped(1.0f, -0.1f, 1));
}

}  // namespace
