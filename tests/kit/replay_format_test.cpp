// SPDX-License-Identifier: GPL-3.0-or-later
// The recording's reader: every value written reads back to the bit, and a
// damaged or hostile file is refused naming the line where it went wrong.
#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/backends/replay_backend.h"
#include "kit/backends/replay_format.h"
#include "kit/backends/replay_reader.h"

namespace {

const std::string kHeader = "ostmere-replay 2\nprogram ostmere 0.1.0\npack 0123456789abcdef\nsave none\nstart\n";
// Version 3: a Load's saved game is recorded (L lines).
const std::string kHeader3 = "ostmere-replay 3\nprogram ostmere 0.1.0\npack 0123456789abcdef\nsave none\nstart\n";

// The writer functions produce the text and read_replay takes it apart again, so a change to only
// one side of the format shows up here. The start save holds a carriage return, a newline, a zero
// byte and 0xff, and its length of 5 is given because a plain C string would end at the zero.
TEST(ReplayFormat, ValuesReadBackToTheBit) {
    ReplayHeader header{"kestrin", "0.1.0", "fedcba9876543210", true, std::string("A\r\n\0\xff", 5)};
    std::string text = replay_header_text(header);
    const double clocks[] = {0.0, 1.0 / 3.0, 3600.123456789, 1e-300, 86399.99999999999};
    for (double c : clocks) text += replay_clock_line(ReplayKind::Clock, c);
    text += replay_clock_line(ReplayKind::TimeOfDay, 86399.996f);
    KitEvent extended;
    extended.type = KitEvent::Type::Key;
    // The length is needed: without it the string would stop at the zero byte and the key would be
    // empty instead of code 0 followed by H.
    extended.key = std::string("\0H", 2);
    text += replay_event_line(extended);
    KitEvent down;
    down.type = KitEvent::Type::MouseDown;
    down.x = -3;
    down.y = 479;
    down.button = 1;
    text += replay_event_line(down);
    // The backslash and the newline must both be escaped by the writer. A raw newline would split
    // this record in two and shift the line numbers checked below.
    text += replay_text_line(ReplayKind::DisplayFailure, "no \\ display\nat all");
    text += replay_bare_line(ReplayKind::End);

    const auto read = read_replay(text);
    // This has to be an ASSERT: read_replay gives either a Replay or a message, and going on with
    // the message would make the std::get below throw. The message itself is printed on failure.
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    const Replay& replay = std::get<Replay>(read);
    EXPECT_EQ(replay.header.program, "kestrin");
    EXPECT_EQ(replay.header.start_save, header.start_save);
    ASSERT_EQ(replay.records.size(), 10u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(replay.records[i].number, clocks[i]) << i;
    // The time of day starts as a float while the record's number is compared as a double
    // elsewhere, so the value is narrowed back before comparing.
    EXPECT_EQ(static_cast<float>(replay.records[5].number), 86399.996f);
    EXPECT_EQ(replay.records[6].event.key, extended.key);
    EXPECT_EQ(replay.records[7].event.x, -3);
    EXPECT_EQ(replay.records[7].event.button, 1);
    EXPECT_EQ(replay.records[8].text, "no \\ display\nat all");
    EXPECT_EQ(replay.records[8].line, 14);
    EXPECT_TRUE(replay.ended_in_order);
}

// A Load's saved game reads back byte for byte, every byte value, and "none"
// when the Load found none; a recording says which format it is.
TEST(ReplayFormat, ALoadsSavedGameReadsBack) {
    std::string bytes;
    for (unsigned byte = 0; byte <= 0xff; ++byte) bytes += static_cast<char>(byte);
    // The header text comes from the writer here and not from kHeader, so the test also pins the
    // version the writer puts in, which is 3.
    const std::string text = replay_header_text({"ostmere", "0.1.0", "0123456789abcdef", false, {}}) + "t 1\n" +
                             replay_load_save_line(true, bytes) + replay_load_save_line(false, {}) +
                             replay_load_save_line(true, {}) + replay_bare_line(ReplayKind::End);
    // Two lines read "none": the one for a Load that found nothing and the one for a Load that
    // found an empty file. The reader therefore can't tell these two apart.
    EXPECT_NE(text.find("\nL none\nL none\n"), std::string::npos) << "an empty file is none, as the Load takes it";
    const auto read = read_replay(text);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    const Replay& replay = std::get<Replay>(read);
    EXPECT_EQ(replay.header.format_version, 3);
    ASSERT_EQ(replay.records.size(), 5u);
    EXPECT_EQ(replay.records[1].kind, ReplayKind::LoadSave);
    // For a saved game the record's number tells whether there was one: 1 with the bytes in text,
    // 0 for "none".
    EXPECT_EQ(replay.records[1].number, 1);
    EXPECT_EQ(replay.records[1].text, bytes);
    EXPECT_EQ(replay.records[2].kind, ReplayKind::LoadSave);
    EXPECT_EQ(replay.records[2].number, 0);
    const auto old = read_replay(kHeader + "x\n");
    ASSERT_TRUE(std::holds_alternative<Replay>(old));
    EXPECT_EQ(std::get<Replay>(old).header.format_version, 2);
}

// A Load's line holds a saved game of up to kMaxSavedGameBytes, as the
// header's does; in a version 2 recording, which has none, a line that long
// is refused as before.
TEST(ReplayReader, ALoadsLineMayHoldTheLargestSavedGame) {
    // Each byte of a saved game is written as two hex digits, hence twice kMaxSavedGameBytes. The
    // digit is a lowercase one because capitals are refused.
    const std::string line = "L " + std::string(2 * kMaxSavedGameBytes, 'a') + "\n";
    // Pointers are used so that the check below can tell by address which header this round has.
    for (const std::string* header : {&kHeader3, &kHeader}) {
        ReplayReader reader;
        reader.feed(*header + "t 1\n");
        // The line goes in by pieces of 64 KiB, and the loop ends early once the reader has
        // failed, as it does for version 2 in the middle of the line.
        for (std::size_t at = 0; at < line.size() && !reader.failed(); at += 65536) {
            reader.feed(std::string_view(line).substr(at, 65536));
        }
        reader.feed("x\n");
        reader.finish();
        if (header == &kHeader3) {
            EXPECT_FALSE(reader.failed()) << reader.why();
            reader.pop();
            ASSERT_TRUE(reader.has_record());
            EXPECT_EQ(reader.front().text.size(), kMaxSavedGameBytes);
        } else {
            EXPECT_EQ(reader.why().rfind("line 7: a line longer than any recording holds", 0), 0u) << reader.why();
        }
    }
    // One byte more than the largest saved game is no saved game.
    ReplayReader larger;
    larger.feed(kHeader3 + "L " + std::string(2 * kMaxSavedGameBytes + 2, 'a') + "\n");
    EXPECT_EQ(larger.why().rfind("line 6: a saved game for a Load larger than any", 0), 0u) << larger.why();
}

// The replay's Load finds the recorded saved game in place, or none when the
// recorded one found none; a version 2 replay leaves the file as it is and
// takes no record for it.
TEST(ReplayBackend, ALoadFindsTheRecordedSavedGame) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ostmere-replay-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "OSTMERE.SAV").string();
    // The file is opened anew at each call, so it shows what is on disk at that moment. A missing
    // file gives "(none)", which keeps it distinct from an empty one.
    const auto contents = [&file]() -> std::string {
        std::ifstream in(file, std::ios::binary);
        if (!in) return "(none)";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the backend touches it.
    std::ofstream(file, std::ios::binary) << "the replay's own";

    // Two Loads are recorded, the first with nine bytes including a zero, the second with none.
    // The yes or no after them shows whether each Load took exactly one record.
    const auto v3 = read_replay(kHeader3 + replay_load_save_line(true, std::string("rec\0orded", 9)) +
                                replay_load_save_line(false, {}) + "a 1\nx\n");
    ASSERT_TRUE(std::holds_alternative<Replay>(v3)) << std::get<std::string>(v3);
    ReplayBackend backend(std::get<Replay>(v3), nullptr, false);
    backend.saved_file_wanted(file);
    EXPECT_EQ(contents(), std::string("rec\0orded", 9));
    // The second Load takes the "none" record, and the file that the first one put in place must
    // be gone afterwards.
    backend.saved_file_wanted(file);
    EXPECT_EQ(contents(), "(none)");
    // This answer comes from the "a 1" record, which is next only if both saved game records have
    // been used up.
    EXPECT_TRUE(backend.display_available());
    EXPECT_TRUE(backend.at_end());

    // The file has to be made again, since the second Load above removed it.
    std::ofstream(file, std::ios::binary) << "the replay's own";
    const auto v2 = read_replay(kHeader + "a 1\nx\n");
    ASSERT_TRUE(std::holds_alternative<Replay>(v2));
    ReplayBackend old(std::get<Replay>(v2), nullptr, false);
    // With version 2 the next record is "a 1" itself. Had this call taken a record,
    // display_available below would no longer find its answer.
    old.saved_file_wanted(file);
    EXPECT_EQ(contents(), "the replay's own");
    EXPECT_TRUE(old.display_available());
    std::filesystem::remove_all(folder);
}

// A line counts only once its newline has arrived, so "t 1.6" is dropped without an error and two
// records remain. With no end record read, the recording doesn't count as ended in order, which is
// how a session cut short can be told from a finished one.
TEST(ReplayFormat, AnUnfinishedLastLineIsLeftOut) {
    const auto read = read_replay(kHeader + "t 1.5\nw\nt 1.6");
    ASSERT_TRUE(std::holds_alternative<Replay>(read));
    EXPECT_EQ(std::get<Replay>(read).records.size(), 2u);
    EXPECT_FALSE(std::get<Replay>(read).ended_in_order);
}

// A text that must be refused and the start of the message expected for it. Only the start is
// compared, so the wording after it may change freely. The name becomes part of the test's name,
// where GoogleTest takes only letters, digits and underscores.
struct Refusal {
    const char* name;
    std::string text;
    const char* said;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ReplayRefusal : public testing::TestWithParam<Refusal> {};

// Searching backwards from position 0 can match only at the very start, so rfind(said, 0) == 0
// means "begins with". The line number is thus part of what is checked.
TEST_P(ReplayRefusal, NamesTheLine) {
    const auto read = read_replay(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << "read as a recording";
    EXPECT_EQ(std::get<std::string>(read).rfind(GetParam().said, 0), 0u) << std::get<std::string>(read);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefusal,
    testing::Values(
        Refusal{"empty", "", "line 1: not a recording"}, Refusal{"a_picture", "\x89PNG\r\n", "line 1: not a recording"},
        Refusal{"another_version", "ostmere-replay 4\n", "line 1: a recording of another format version"},
        Refusal{"no_version", "ostmere-replay 0\n", "line 1: a recording of another format version"},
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
        Refusal{"after_the_end", kHeader + "x\nw\n", "line 7: records after the end"},
        Refusal{"load_save_in_version_2", kHeader + "t 1\nL none\n", "line 7: an unknown record"},
        Refusal{"load_save_without_value", kHeader3 + "L\n", "line 6: a saved game for a Load without"},
        Refusal{"load_save_two_values", kHeader3 + "L 00 11\n", "line 6: a saved game for a Load without"},
        Refusal{"load_save_odd_digits", kHeader3 + "L abc\n", "line 6: a saved game for a Load that is not"},
        Refusal{"load_save_not_hex", kHeader3 + "w\nL 0g\n", "line 7: a saved game for a Load that is not"},
        Refusal{"load_save_capitals", kHeader3 + "L AB\n", "line 6: a saved game for a Load that is not"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Every byte value in a key (alone and after code 0, as an extended key) and
// in a text line reads back as it was written.
TEST(ReplayFormat, EveryByteValueReadsBack) {
    // The counter is unsigned and not a char, which could not go past 0xff to end the loop.
    std::string text = kHeader;
    for (unsigned byte = 0; byte <= 0xff; ++byte) {
        const char c = static_cast<char>(byte);
        KitEvent key;
        key.type = KitEvent::Type::Key;
        key.key = std::string(1, c);
        text += replay_event_line(key);
        // The braces make a string of the two characters listed. With round brackets the first
        // would be taken as a count, here zero, and the string would be empty.
        key.key = std::string{'\0', c};
        text += replay_event_line(key);
        // The byte stands once after a letter and once right after a backslash. With 'x' the text
        // is "ax\xz", which would read as a broken escape if the writer left the backslash as it
        // is.
        text += replay_text_line(ReplayKind::DisplayFailure, std::string("a") + c + "\\" + c + "z");
    }
    const auto read = read_replay(text);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    const Replay& replay = std::get<Replay>(read);
    ASSERT_EQ(replay.records.size(), 3u * 256u);
    for (unsigned byte = 0; byte <= 0xff; ++byte) {
        const char c = static_cast<char>(byte);
        // Each byte value wrote three records in a row, so those of byte 65 start at index 195.
        const ReplayRecord* records = &replay.records[3 * byte];
        EXPECT_EQ(records[0].event.key, std::string(1, c)) << "key byte " << byte;
        EXPECT_EQ(records[1].event.key, (std::string{'\0', c})) << "extended key byte " << byte;
        EXPECT_EQ(records[2].text, std::string("a") + c + "\\" + c + "z") << "text byte " << byte;
    }
}

// One malformed pair empties the whole result: the second space in "year  3" leaves a gap where
// the value belongs, and no partial list comes back.
TEST(ReplayFormat, MarkFiguresArePairs) {
    const auto figures = mark_figures("year 3 week 12 population 19");
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[2], (std::pair<std::string, std::string>{"population", "19"}));
    EXPECT_TRUE(mark_figures("year  3").empty());
}

// The window backend's clock counts whole nanoseconds: those readings are
// written as steps from the one before, and every reading, step or whole,
// reads back to the bit, through readings that are no whole nanoseconds too.
TEST(ReplayFormat, ClockReadingsAsStepsReadBackToTheBit) {
    // The order matters. A sixtieth of a second is no whole number of nanoseconds, so the reading
    // after it must be written whole again. The repeated reading gives a step of zero and the 0.0
    // after 7200 a step backwards. Near nine million seconds neighbouring doubles are about 1.9 ns
    // apart, so a count of nanoseconds can't simply be assumed to give the last reading back.
    const double clocks[] = {
        35.520447409, 35.520447719, 35.621146766, 1.0 / 60.0,  // a virtual clock's sixtieth breaks the chain
        35.621157322, 35.621157322, 35.7,         7200.000000001, 0.0, 8999999.999999999,
    };
    // This carries the previous reading from one call to the next, so one object has to serve the
    // whole recording, in the order of its lines.
    ReplayClockSteps steps;
    std::string text = kHeader;
    int step_lines = 0;
    for (double c : clocks) {
        const std::string line = replay_clock_line(c, steps);
        step_lines += line.starts_with("T ") ? 1 : 0;
        text += line;
    }
    // Readings 2, 3 and 6 to 9 each follow a whole-nanosecond reading, which makes six. The last
    // may be written either way.
    EXPECT_GE(step_lines, 6) << text;
    EXPECT_NE(text.find("T 310\n"), std::string::npos) << "35.520447719 is 310 ns after 35.520447409\n" << text;
    const auto read = read_replay(text);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    const Replay& replay = std::get<Replay>(read);
    ASSERT_EQ(replay.records.size(), std::size(clocks));
    for (std::size_t i = 0; i < std::size(clocks); ++i) {
        // Comparing the bits is stricter than ==, which would take 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(replay.records[i].number), std::bit_cast<std::uint64_t>(clocks[i]))
            << "reading " << i << " came back as " << replay.records[i].number;
    }
}

TEST(ReplayFormat, AClockStepNeedsAWholeReadingBeforeIt) {
    const auto first = read_replay(kHeader + "T 5\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(first));
    EXPECT_EQ(std::get<std::string>(first).rfind("line 6: a clock step with no whole reading before it", 0), 0u);
    const auto after_sixtieth = read_replay(kHeader + "t 1\nt 0.016666666666666666\nT 5\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(after_sixtieth));
    EXPECT_EQ(std::get<std::string>(after_sixtieth).rfind("line 8: a clock step with no whole reading before it", 0),
              0u);
    // One second is 1,000,000,000 ns, so this step would land at -1 ns.
    const auto below_zero = read_replay(kHeader + "t 1\nT -1000000001\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(below_zero));
    EXPECT_EQ(std::get<std::string>(below_zero).rfind("line 7: a clock step out of range", 0), 0u);
    // A version 1 recording, written before the steps, still reads.
    std::string old = kHeader;
    // Only the first line changes; the rest of the header is the same in both versions.
    old.replace(0, std::string("ostmere-replay 2").size(), "ostmere-replay 1");
    EXPECT_TRUE(std::holds_alternative<Replay>(read_replay(old + "t 1\nx\n")));
}

// The reader takes the text in pieces split anywhere (a line across two
// pieces, a piece of one byte) and hands out the same records as from the whole.
TEST(ReplayReader, PiecesSplitAnywhereReadAsTheWhole) {
    const std::string text = kHeader + "t 1.5\nm 3 4\n= year 1 week 2\nf a\\x0ab\nw\nx\n";
    const auto whole = read_replay(text);
    ASSERT_TRUE(std::holds_alternative<Replay>(whole)) << std::get<std::string>(whole);
    // A size of 1 splits at every place, 2 and 7 cut across lines at varying points, and 64 ends
    // inside the header's "save" line, so that the second piece brings all the records at once.
    for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}}) {
        ReplayReader reader;
        std::vector<ReplayRecord> records;
        for (std::size_t at = 0; at < text.size(); at += size) {
            ASSERT_TRUE(reader.feed(std::string_view(text).substr(at, size))) << reader.why();
            // A piece may complete no record or several, so the reader is emptied after each one.
            for (; reader.has_record(); reader.pop()) records.push_back(reader.front());
        }
        reader.finish();
        EXPECT_FALSE(reader.failed()) << reader.why();
        ASSERT_EQ(records.size(), std::get<Replay>(whole).records.size()) << "pieces of " << size;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, std::get<Replay>(whole).records[i].line);
            EXPECT_EQ(records[i].text, std::get<Replay>(whole).records[i].text);
        }
        EXPECT_TRUE(reader.ended_in_order());
    }
}

// What no session writes is refused at its line, after reading no more of
// it than the limit: a line without end, a flood of polls in one second.
TEST(ReplayReader, RefusesPastItsLimitsNamingTheLine) {
    ReplayReader long_line;
    long_line.feed(kHeader + "t 1\n= year ");
    const std::string piece(64 * 1024, '1');
    // Only accepted pieces are counted. The line never gets its newline, so the reader must give
    // up on length alone, before it holds more than the limit.
    std::size_t fed = 0;
    while (long_line.feed(piece)) fed += piece.size();
    EXPECT_LE(fed, kMaxReplayLineBytes);
    EXPECT_EQ(long_line.why().rfind("line 7: a line longer than any recording holds", 0), 0u) << long_line.why();

    // The polls have no clock reading between them, so they all fall in the same recorded second.
    // Records are popped after each piece, which shows that the limit counts records read and not
    // records waiting.
    ReplayReader flood;
    flood.feed(kHeader + "t 1.25\n");
    std::string polls;
    for (int i = 0; i < 50'000; ++i) polls += "e\n";
    long long lines = 6;
    while (flood.feed(polls)) {
        lines += 50'000;
        while (flood.has_record()) flood.pop();
        ASSERT_LT(lines, 2 * kMaxReplayRecordsPerSecond) << "still reading";
    }
    EXPECT_EQ(flood.why(), "line " + std::to_string(6 + kMaxReplayRecordsPerSecond) + ": more than " +
                               std::to_string(kMaxReplayRecordsPerSecond) +
                               " records in one recorded second, far more than any session makes");

    // The clock moving on to the next second starts the count again.
    ReplayReader paced;
    paced.feed(kHeader);
    for (int second = 0; second < 3; ++second) {
        std::string text = "t " + std::to_string(second) + ".5\n";
        // Starting at 1 leaves room for the clock reading, so each second holds exactly the limit
        // and must still pass.
        for (long long i = 1; i < kMaxReplayRecordsPerSecond; ++i) text += "e\n";
        EXPECT_TRUE(paced.feed(text)) << paced.why();
        while (paced.has_record()) paced.pop();
    }
}

// Text from the file reaches a terminal only escaped: an escape sequence in
// a version field or a mark would retitle or clear it.
TEST(ReplayReader, OutsideTextInItsMessagesIsEscaped) {
    // The version field carries a terminal's title sequence: escape, "]0;", the title and a bell.
    // The message must show both control bytes as visible text, "\x1b" and "\x07".
    const auto version = read_replay("ostmere-replay 9\x1b]0;owned\x07\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(version));
    const std::string& why = std::get<std::string>(version);
    EXPECT_EQ(why.find('\x1b'), std::string::npos) << why;
    EXPECT_NE(why.find("9\\x1b]0;owned\\x07"), std::string::npos) << why;

    // The replay is put together by hand so that the raw escape byte gets into the mark directly,
    // without going through the reader.
    Replay replay;
    ReplayRecord mark;
    mark.kind = ReplayKind::Mark;
    mark.line = 6;
    mark.text = "year 1 week 2 rocks 5\x1b[2J";
    replay.records.push_back(mark);
    ReplayBackend backend(replay, nullptr, false);
    try {
        // The first two figures agree and "rocks" differs, so the message names that one, with the
        // replay's own value first and the recorded one, escaped, after it.
        backend.mark("year 1 week 2 rocks 6");
        FAIL() << "a differing mark passed";
    } catch (const ReplayStop& stop) {
        const std::string said = stop.what();
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
        EXPECT_NE(said.find("rocks 6, recorded 5\\x1b[2J"), std::string::npos) << said;
    }
}

// A replay asks for the records as it goes: the reader is refilled a piece
// at a time, and a line found to be no record stops the replay there.
TEST(ReplayReader, AReplayTakesTheRecordsAsItGoesAndStopsAtADamagedLine) {
    const std::string text = kHeader + "a 1\nt 2.5\ne\nZ 3\n";
    ReplayReader reader;
    std::size_t at = 0;
    int refills = 0;
    // The backend calls the function when it needs more text. Three bytes a call means that most
    // lines take more than one, and at the end finish() tells the reader that nothing follows.
    ReplayBackend backend(
        reader,
        [&](ReplayReader& r) {
            ++refills;
            if (at >= text.size()) return r.finish();
            r.feed(std::string_view(text).substr(at, 3));
            at += 3;
        },
        nullptr, false);
    EXPECT_TRUE(backend.display_available());
    // The header and "a 1" take 81 of the text's 93 bytes, so the damaged line has not been
    // reached when the first answer is given.
    EXPECT_LT(at, text.size()) << "read no further than the first record";
    EXPECT_EQ(backend.monotonic_seconds(), 2.5);
    KitEvent event;
    // The "e" record stands for a poll that found no event, so false is the recorded answer and
    // not a sign of the end.
    EXPECT_FALSE(backend.next_event(event));
    try {
        backend.next_event(event);
        FAIL() << "a damaged line was replayed";
    } catch (const ReplayStop& stop) {
        EXPECT_EQ(stop.why, ReplayStop::Why::Unreadable);
        EXPECT_EQ(std::string(stop.what()).rfind("the recording cannot be replayed: line 9: an unknown record", 0), 0u)
            << stop.what();
    }
    // The header alone is 77 bytes, or 26 pieces of three, so a low count would mean that the text
    // had not come in piece by piece.
    EXPECT_GT(refills, 10);
}

}  // namespace
