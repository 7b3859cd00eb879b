// SPDX-License-Identifier: GPL-3.0-or-later
// The recording's reader: every value written reads back to the bit, and a
// damaged or hostile file is refused naming the line where it went wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/replay_format.h"

namespace {

const std::string kHeader = "ostmere-replay 1\nprogram ostmere 0.1.0\npack 0123456789abcdef\nsave none\nstart\n";

TEST(ReplayFormat, ValuesReadBackToTheBit) {
    ReplayHeader header{"kestrin", "0.1.0", "fedcba9876543210", true, std::string("A\r\n\0\xff", 5)};
    std::string text = replay_header_text(header);
    const double clocks[] = {0.0, 1.0 / 3.0, 3600.123456789, 1e-300, 86399.99999999999};
    for (double c : clocks) text += replay_clock_line(ReplayKind::Clock, c);
    text += replay_clock_line(ReplayKind::TimeOfDay, 86399.996f);
    KitEvent extended;
    extended.type = KitEvent::Type::Key;
    extended.key = std::string("\0H", 2);
    text += replay_event_line(extended);
    KitEvent down;
    down.type = KitEvent::Type::MouseDown;
    down.x = -3;
    down.y = 479;
    down.button = 1;
    text += replay_event_line(down);
    text += replay_text_line(ReplayKind::DisplayFailure, "no \\ display\nat all");
    text += replay_bare_line(ReplayKind::End);

    const auto read = read_replay(text);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    const Replay& replay = std::get<Replay>(read);
    EXPECT_EQ(replay.header.program, "kestrin");
    EXPECT_EQ(replay.header.start_save, header.start_save);
    ASSERT_EQ(replay.records.size(), 10u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(replay.records[i].number, clocks[i]) << i;
    EXPECT_EQ(static_cast<float>(replay.records[5].number), 86399.996f);
    EXPECT_EQ(replay.records[6].event.key, extended.key);
    EXPECT_EQ(replay.records[7].event.x, -3);
    EXPECT_EQ(replay.records[7].event.button, 1);
    EXPECT_EQ(replay.records[8].text, "no \\ display\nat all");
    EXPECT_EQ(replay.records[8].line, 14);
    EXPECT_TRUE(replay.ended_in_order);
}

TEST(ReplayFormat, AnUnfinishedLastLineIsLeftOut) {
    const auto read = read_replay(kHeader + "t 1.5\nw\nt 1.6");
    ASSERT_TRUE(std::holds_alternative<Replay>(read));
    EXPECT_EQ(std::get<Replay>(read).records.size(), 2u);
    EXPECT_FALSE(std::get<Replay>(read).ended_in_order);
}

struct Refusal {
    const char* name;
    std::string text;
    const char* said;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ReplayRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ReplayRefusal, NamesTheLine) {
    const auto read = read_replay(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << "read as a recording";
    EXPECT_EQ(std::get<std::string>(read).rfind(GetParam().said, 0), 0u) << std::get<std::string>(read);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefusal,
    testing::Values(Refusal{"empty", "", "line 1: not a recording"},
                    Refusal{"a_picture", "\x89PNG\r\n", "line 1: not a recording"},
                    Refusal{"another_version", "ostmere-replay 2\n", "line 1: a recording of another format version"},
                    Refusal{"header_cut", "ostmere-replay 1\nprogram ostmere 0.1.0\n", "line 3: the header ends early"},
                    Refusal{"bad_checksum", "ostmere-replay 1\nprogram ostmere 0.1.0\npack 12zz\n", "line 3: no pack checksum"},
                    Refusal{"odd_save", "ostmere-replay 1\nprogram o 1\npack 0123456789abcdef\nsave abc\nstart\n",
                            "line 4: a saved game"},
                    Refusal{"unknown_record", kHeader + "t 1\nZ 3\n", "line 7: an unknown record"},
                    Refusal{"clock_not_a_number", kHeader + "t nan\n", "line 6: a clock reading that is no number"},
                    Refusal{"clock_infinite", kHeader + "t 1e999\n", "line 6: a clock reading that is no number"},
                    Refusal{"mouse_far_away", kHeader + "m 5 99999999\n", "line 6: a mouse event out of range"},
                    Refusal{"three_key_codes", kHeader + "k 1 2 3\n", "line 6: a key of neither"},
                    Refusal{"key_code_too_big", kHeader + "k 256\n", "line 6: a key code out of range"},
                    Refusal{"yes_no_two", kHeader + "a 2\n", "line 6: a yes or no"},
                    Refusal{"broken_escape", kHeader + "f bad\\x4\n", "line 6: a broken escape"},
                    Refusal{"mark_not_pairs", kHeader + "= year 1 week\n", "line 6: a mark that is not names"},
                    Refusal{"empty_line", kHeader + "w\n\n", "line 7: an empty line"},
                    Refusal{"after_the_end", kHeader + "x\nw\n", "line 7: records after the end"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(ReplayFormat, MarkFiguresArePairs) {
    const auto figures = mark_figures("year 3 week 12 population 19");
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[2], (std::pair<std::string, std::string>{"population", "19"}));
    EXPECT_TRUE(mark_figures("year  3").empty());
}

}  // namespace
