// SPDX-License-Identifier: GPL-3.0-or-later
// The recording's lines, written and read back to the bit.
#include "kit/backends/replay_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/outside_text.h"
#include "files/saved_game_name.h"
#include "numbers/real_chars.h"

namespace {

// Turns values into text lines and parses such lines back, refusing fields that are malformed or
// out of range. The writers return a finished line with its newline; the readers take a line
// without one and give either the value or a string saying why it is refused. Most lines stand
// alone, but a clock step needs the reading before it, so one ReplayClockSteps goes through the
// calls in line order, on the writing side and on the reading side alike. A clock line skipped or
// taken out of order would shift the steps after it.
constexpr long long kMaxPosition = 1'000'000;  // pointer and wheel values, whatever the window's size
constexpr int kMaxButton = 7;
constexpr long long kMaxDeviceCount = 1000;
constexpr char kHexDigits[] = "0123456789abcdef";

// Backslash, control characters and bytes above 126 as \xHH, so a line is one line.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte of 200 is -56 and its shifted value would index before the
        // digit table; as unsigned it gives 12 and 8, written c8.
        const auto byte = static_cast<unsigned char>(ch);
        // The backslash is escaped as well, or a text that holds the four characters \x41 would
        // come back as A.
        if (byte < 32 || byte > 126 || ch == '\\') {
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Capital digits give -1 like any other character, so a byte has one hex spelling, the one
// kHexDigits writes.
int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// Undoes escaped; a backslash that does not begin a full \xHH makes the whole text fail rather
// than pass through.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The second digit sits at i + 3 and must exist: \x41 alone has size 4 and passes at i =
        // 0, \x4 has size 3 and fails.
        if (i + 3 >= text.size()) return std::nullopt;
        if (text[i + 1] != 'x') return std::nullopt;
        const int high = hex_value(text[i + 2]);
        const int low = hex_value(text[i + 3]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Skips three of the escape's four characters; the loop's own step takes the fourth.
        i += 3;
    }
    return out;
}

// Empty text gives an empty string, not a failure, so callers that need bytes test for that
// themselves.
std::optional<std::string> from_hex(std::string_view text) {
    // An even length also keeps text[i + 1] inside the text in the loop below.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_value(text[i]);
        const int low = hex_value(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::string to_hex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 15];
    }
    return out;
}

// The words are views into the line and last only as long as its characters do. Each single space
// separates, so two spaces in a row give an empty word between them, while one space at the very
// end adds none. An empty line gives no words at all.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Both bounds are included. The number must fill the word: 12x stops at the x and is refused, as
// are an empty word, a leading plus sign and a value too large for a long long.
std::optional<long long> whole(std::string_view word, long long lo, long long hi) {
    long long value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value < lo || value > hi) {
        return std::nullopt;
    }
    return value;
}

// The reading as a whole number of nanoseconds that gives it back to the
// bit, or -1 when it is none (a virtual clock's sixtieths, say).
long long whole_nanoseconds(double seconds) {
    constexpr double kMaxWholeNs = 9e15;  // doubles are whole numbers exactly up to 2^53
    const double scaled = seconds * 1e9;
    // Written as a negated range so that a NaN, which fails every comparison, is refused too,
    // before llround gets a value it cannot represent.
    if (!(scaled >= 0.0 && scaled < kMaxWholeNs)) return -1;
    const long long ns = std::llround(scaled);
    // This is the division the reader does, so the test below shows what the reader will get. 1.5
    // gives 1500000000 and comes back as 1.5; a sixtieth rounds to 16666667, comes back as
    // 0.016666667 and is refused.
    const double back = static_cast<double>(ns) / 1e9;
    // Compared as bits: -0.0 equals 0.0 but would not come back as itself.
    return std::memcmp(&back, &seconds, sizeof back) == 0 ? ns : -1;
}

bool is_hex_word(std::string_view word, std::size_t length) {
    if (word.size() != length) return false;
    for (const char ch : word) {
        if (hex_value(ch) < 0) return false;
    }
    return true;
}

// One record line (not the header); the reason it is no record otherwise.
std::variant<ReplayRecord, std::string> record_from(std::string_view line) {
    ReplayRecord record;
    // Must come before w[0] is read, since words gives nothing for an empty line.
    if (line.empty()) return std::string("an empty line");
    const std::vector<std::string_view> w = words(line);
    const std::string_view tag = w[0];
    const std::size_t operands = w.size() - 1;
    const auto count_is = [&](std::size_t n) { return operands == n; };
    // The quoted part is cut to 60 bytes before escaping, so a huge or binary line still gives a
    // short message on one line.
    const auto bad = [&](const char* what) { return std::string(what) + " in '" + escaped(line.substr(0, 60)) + "'"; };

    if (tag.size() != 1) return bad("an unknown record");
    switch (tag[0]) {
    case 't':
    case 'c': {
        if (!count_is(1)) return bad("a clock reading without its one value");
        record.kind = tag[0] == 't' ? ReplayKind::Clock : ReplayKind::TimeOfDay;
        if (record.kind == ReplayKind::Clock) {
            const auto value = real_chars::from_text<double>(w[1]);
            if (!value) return bad("a clock reading that is no number");
            record.number = *value;
        } else {
            // Read as a float because the digits were the shortest for a float. Read as a double,
            // 0.1 would differ from the float 0.1 widened to a double.
            const auto value = real_chars::from_text<float>(w[1]);
            if (!value) return bad("a time of day that is no number");
            record.number = *value;
        }
        return record;
    }
    case 'e':
    case 'w':
    case 'K':
    case 'x':
        if (!count_is(0)) return bad("a record that takes no values given some");
        record.kind = tag[0] == 'e'   ? ReplayKind::NoEvent
                      : tag[0] == 'w' ? ReplayKind::WaitEnded
                      : tag[0] == 'K' ? ReplayKind::KeyWaitEnded
                                      : ReplayKind::End;
        return record;
    case 'a':
    case 'g':
    case 's':
    case 'i':
    case 'b':
    case 'n':
    case 'j': {
        const bool count = tag[0] == 'n' || tag[0] == 'j';
        // A count may be negative, from -1000 to 1000; the other kinds take 0 or 1 only. So n -1
        // is a record and a 2 is not.
        const auto value =
            count_is(1) ? whole(w[1], count ? -kMaxDeviceCount : 0, count ? kMaxDeviceCount : 1) : std::nullopt;
        if (!value) return bad(count ? "a count out of range" : "a yes or no that is neither 0 nor 1");
        // The cast holds because each letter of these cases is the value of its ReplayKind; a new
        // letter here needs an enumerator with the same value.
        record.kind = static_cast<ReplayKind>(tag[0]);
        record.number = static_cast<double>(*value);
        return record;
    }
    case 'f':
    case '=': {
        // The text may contain spaces, so it is taken from the line itself and not from the split
        // words. A lone f, with or without a space after it, is an empty text.
        const std::string_view rest = line.size() > 2 && line[1] == ' ' ? line.substr(2) : std::string_view();
        if (line.size() > 1 && line[1] != ' ') return bad("an unknown record");
        const auto text = unescaped(rest);
        if (!text) return bad("a broken escape");
        record.kind = tag[0] == 'f' ? ReplayKind::DisplayFailure : ReplayKind::Mark;
        // Tested on the unescaped text, the one stored, so a Mark record that gets through always
        // has figures for mark_figures to return.
        if (record.kind == ReplayKind::Mark && mark_figures(*text).empty())
            return bad("a mark that is not names and values");
        record.text = *text;
        return record;
    }
    case 'm':
    case 'd':
    case 'u': {
        const bool button = tag[0] != 'm';
        if (!count_is(button ? 3 : 2)) return bad("a mouse event with the wrong number of values");
        const auto x = whole(w[1], -kMaxPosition, kMaxPosition);
        const auto y = whole(w[2], -kMaxPosition, kMaxPosition);
        // A move has no button word; the fixed 0 lets the one test below serve all three events.
        const auto b = button ? whole(w[3], 0, kMaxButton) : std::optional<long long>(0);
        if (!x || !y || !b) return bad("a mouse event out of range");
        record.kind = ReplayKind::Event;
        record.event.type = tag[0] == 'm'   ? KitEvent::Type::MouseMove
                            : tag[0] == 'd' ? KitEvent::Type::MouseDown
                                            : KitEvent::Type::MouseUp;
        record.event.x = static_cast<int>(*x);
        record.event.y = static_cast<int>(*y);
        record.event.button = static_cast<int>(*b);
        return record;
    }
    case 'k': {
        // Codes are decimal bytes, and a zero is kept as a byte of the key: k 0 72 gives a key of
        // two bytes, the first of them zero.
        if (operands < 1 || operands > 2) return bad("a key of neither one nor two codes");
        record.kind = ReplayKind::Event;
        record.event.type = KitEvent::Type::Key;
        for (std::size_t i = 1; i < w.size(); ++i) {
            const auto code = whole(w[i], 0, 255);
            if (!code) return bad("a key code out of range");
            record.event.key += static_cast<char>(*code);
        }
        return record;
    }
    case 'q':
        if (!count_is(0)) return bad("a record that takes no values given some");
        record.kind = ReplayKind::Event;
        record.event.type = KitEvent::Type::Quit;
        return record;
    case 'r': {
        const auto notches = count_is(1) ? whole(w[1], -kMaxPosition, kMaxPosition) : std::nullopt;
        if (!notches) return bad("a wheel turn out of range");
        record.kind = ReplayKind::Event;
        record.event.type = KitEvent::Type::Wheel;
        record.event.wheel = static_cast<int>(*notches);
        return record;
    }
    case 'L': {
        if (!count_is(1)) return bad("a saved game for a Load without its one value");
        record.kind = ReplayKind::LoadSave;
        // Leaves number at 0 and text empty, which is how a Load without a file is told from one
        // with it. The word cannot be mistaken for hex, as n and o are no hex digits.
        if (w[1] == "none") return record;
        auto bytes = from_hex(w[1]);
        if (!bytes || bytes->empty()) return bad("a saved game for a Load that is not hex digits");
        if (bytes->size() > kMaxSavedGameBytes) return bad("a saved game for a Load larger than any");
        record.number = 1;
        record.text = std::move(*bytes);
        return record;
    }
    // The letter v of ReplayKind::Event ends here too, since events are written under their own
    // letters, and so does a bare T without its space.
    default: return bad("an unknown record");
    }
}

// A clock step: the reading so many nanoseconds after the last whole one.
std::variant<ReplayRecord, std::string> clock_step_from(std::string_view line, const ReplayClockSteps& steps) {
    // The same bound as in whole_nanoseconds. Two values below it add up to less than 1.8e16, so
    // the sum further down cannot overflow.
    constexpr long long kMaxStepNs = 9'000'000'000'000'000;
    const std::vector<std::string_view> w = words(line);
    const auto step = w.size() == 2 ? whole(w[1], -kMaxStepNs, kMaxStepNs) : std::nullopt;
    const auto bad = [&](const char* what) { return std::string(what) + " in '" + escaped(line.substr(0, 60)) + "'"; };
    if (!step) return bad("a clock step out of range");
    // last_ns is -1 at the start and again after a reading that was no whole number of
    // nanoseconds; the next reading must then be a full t line.
    if (steps.last_ns < 0) return bad("a clock step with no whole reading before it");
    const long long ns = steps.last_ns + *step;
    if (ns < 0 || ns >= kMaxStepNs) return bad("a clock step out of range");
    ReplayRecord record;
    record.kind = ReplayKind::Clock;
    // Has to be the same division as in whole_nanoseconds, or the bits could differ. After 1.5, a
    // step of 10698 makes 1500010698 and so 1.500010698. The caller moves last_ns on.
    record.number = static_cast<double>(ns) / 1e9;
    return record;
}

}  // namespace

// The reader splits the program line at spaces and wants exactly three words, so neither name nor
// version may contain one. The first line carries the current format version, whatever
// header.format_version says.
std::string replay_header_text(const ReplayHeader& header) {
    std::string text = std::string(kReplayMagic) + " " + std::to_string(kReplayFormatVersion) + "\n";
    text += "program " + header.program + " " + header.program_version + "\n";
    text += "pack " + header.pack_checksum + "\n";
    text += "save " + (header.has_start_save ? to_hex(header.start_save) : std::string("none")) + "\n";
    text += "start\n";
    return text;
}

// An empty file is written as none, so on reading it is the same as no file.
std::string replay_load_save_line(bool has_file, std::string_view bytes) {
    return std::string(1, static_cast<char>(ReplayKind::LoadSave)) + " " +
           (has_file && !bytes.empty() ? to_hex(bytes) : std::string("none")) + "\n";
}

std::string replay_clock_line(ReplayKind kind, double seconds) {
    if (kind == ReplayKind::TimeOfDay) return "c " + real_chars::shortest(static_cast<float>(seconds)) + "\n";
    return "t " + real_chars::shortest(seconds) + "\n";
}

std::string replay_clock_line(double seconds, ReplayClockSteps& steps) {
    const long long ns = whole_nanoseconds(seconds);
    const long long last = steps.last_ns;
    // Stored even when it is -1, so that the reading after one that is not whole is written in
    // full. For 1.5 and then 1.500010698 the lines are t 1.5 and T 10698; a clock that goes back
    // gives a negative step.
    steps.last_ns = ns;
    if (ns < 0 || last < 0) return replay_clock_line(ReplayKind::Clock, seconds);
    return "T " + std::to_string(ns - last) + "\n";
}

std::string replay_event_line(const KitEvent& e) {
    const std::string at = std::to_string(e.x) + " " + std::to_string(e.y);
    switch (e.type) {
    case KitEvent::Type::MouseMove: return "m " + at + "\n";
    case KitEvent::Type::MouseDown: return "d " + at + " " + std::to_string(e.button) + "\n";
    case KitEvent::Type::MouseUp: return "u " + at + " " + std::to_string(e.button) + "\n";
    case KitEvent::Type::Quit: return "q\n";
    case KitEvent::Type::Wheel: return "r " + std::to_string(e.wheel) + "\n";
    case KitEvent::Type::Key: break;
    }
    std::string line = "k";
    // Only the first two bytes are written, as the reader takes no more than two codes.
    for (const char ch : e.key.substr(0, 2)) line += " " + std::to_string(static_cast<unsigned char>(ch));
    if (e.key.empty()) line += " 0";  // the kit ignores an empty key; kept as a code 0 it is ignored too
    return line + "\n";
}

// The kind's own value is the line's letter. The value is not checked here, but the reader holds
// counts and yes/no values to their ranges.
std::string replay_value_line(ReplayKind kind, long long value) {
    return std::string(1, static_cast<char>(kind)) + " " + std::to_string(value) + "\n";
}

std::string replay_text_line(ReplayKind kind, std::string_view text) {
    return std::string(1, static_cast<char>(kind)) + " " + escaped(text) + "\n";
}

std::string replay_bare_line(ReplayKind kind) { return std::string(1, static_cast<char>(kind)) + "\n"; }

std::vector<std::pair<std::string, std::string>> mark_figures(std::string_view note) {
    std::vector<std::pair<std::string, std::string>> figures;
    const std::vector<std::string_view> w = words(note);
    if (w.empty() || w.size() % 2 != 0) return {};
    for (std::size_t i = 0; i < w.size(); i += 2) {
        // An empty word comes from a doubled or leading space; one of them empties the whole
        // result, so a caller never gets part of a note.
        if (w[i].empty() || w[i + 1].empty()) return {};
        figures.emplace_back(std::string(w[i]), std::string(w[i + 1]));
    }
    return figures;
}

// Fills the header a line at a time, so after a refusal the fields of earlier lines stay set. The
// header should start out fresh, because a save line of none leaves the save fields untouched.
std::string read_replay_header_line(int line_number, std::string_view line, ReplayHeader& header) {
    switch (line_number) {
    case 1: {
        const std::string magic = std::string(kReplayMagic) + " ";
        if (!line.starts_with(magic)) return "not a recording";
        const std::string_view field = line.substr(magic.size());
        const auto version = whole(field, kOldestReplayFormatVersion, kReplayFormatVersion);
        if (!version) {
            return "a recording of another format version ('" + printable(field.substr(0, 60)) + "'; this reads " +
                   std::to_string(kOldestReplayFormatVersion) + " to " + std::to_string(kReplayFormatVersion) + ")";
        }
        header.format_version = static_cast<int>(*version);
        return {};
    }
    case 2: {
        const std::vector<std::string_view> w = words(line);
        if (w.size() != 3 || w[0] != "program" || w[1].empty() || w[2].empty()) return "no program line";
        header.program = w[1];
        header.program_version = w[2];
        return {};
    }
    case 3: {
        const std::vector<std::string_view> w = words(line);
        if (w.size() != 2 || w[0] != "pack" || !is_hex_word(w[1], 16)) return "no pack checksum";
        header.pack_checksum = w[1];
        return {};
    }
    case 4: {
        if (line == "save none") return {};
        if (!line.starts_with("save ")) return "no save line";
        const auto bytes = from_hex(line.substr(5));
        // A save line with nothing after its space is refused here, since from_hex takes empty
        // text.
        if (!bytes || bytes->empty()) return "a saved game that is not hex digits";
        header.has_start_save = true;
        header.start_save = *bytes;
        return {};
    }
    default: return line == "start" ? std::string() : std::string("no start line after the header");
    }
}

std::variant<ReplayRecord, std::string> read_replay_record(std::string_view line, ReplayClockSteps& steps,
                                                           int version) {
    // Before version 3 a Load's saved game was not recorded: such a line is none of that format's.
    if (version < kReplayLoadSaveVersion && line.starts_with("L")) {
        return "an unknown record in '" + escaped(line.substr(0, 60)) + "' (a recording of version " +
               std::to_string(version) + " has no saved games for a Load)";
    }
    auto record = line.starts_with("T ") ? clock_step_from(line, steps) : record_from(line);
    if (auto* r = std::get_if<ReplayRecord>(&record); r != nullptr && r->kind == ReplayKind::Clock) {
        // Full readings and steps both move the base on, just as the writer does. A reading that
        // is not whole sets -1, and a step straight after it is refused.
        steps.last_ns = whole_nanoseconds(r->number);
    }
    return record;
}
