// SPDX-License-Identifier: GPL-3.0-or-later
// cursorgen <in.cursor> <out.qxm>
//
// Turns the pointer's readable pixel grid into the 386-byte cursor file: the
// hot spot's column and row, then 24 rows of 16 palette indices. The source
// holds "hotspot c r", "colour X n" lines giving each grid character its
// palette index, and after "pixels" the 24 rows; "#" starts a comment line.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Reads the text grid line by line into a CursorSource, checks that it is complete, and then
// writes it out as one fixed-size block. Settings come first and the "pixels" line switches to
// rows for good, so a character needs its colour before the grid starts. Parsers return false with
// a message, parse_cursor adds file and line, and main prints it and exits with 1.
constexpr int kWidth = 16;
constexpr int kHeight = 24;
// 2 + 16 * 24 = 386.
constexpr std::size_t kFileBytes = 2 + kWidth * kHeight;

struct CursorSource {
    // -1 means that no "hotspot" line has been read; parse_cursor tests for it at the end.
    int hot_column = -1;
    int hot_row = -1;
    // Indexed by character code. The optional keeps "no colour given" apart from palette index 0,
    // which is a valid colour.
    std::array<std::optional<std::uint8_t>, 256> legend{};
    std::array<std::uint8_t, kWidth * kHeight> pixels{};
};

std::string strip_carriage_return(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Applied before the "pixels" line only, since in the grid a '#' may be a pixel.
bool is_blank_or_comment(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos || line[first] == '#';
}

bool parse_setting(const std::string& line, CursorSource& cursor, std::string& error) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "hotspot") {
        if (!(words >> cursor.hot_column >> cursor.hot_row)) {
            error = "\"hotspot\" needs a column and a row";
            return false;
        }
        if (cursor.hot_column < 0 || cursor.hot_column >= kWidth || cursor.hot_row < 0 || cursor.hot_row >= kHeight) {
            error = "the hot spot must lie in columns 0..15 and rows 0..23";
            return false;
        }
        return true;
    }
    if (keyword == "colour") {
        std::string symbol;
        int index = -1;
        // The index is read as an int and checked before it is narrowed, so 256 is refused instead
        // of becoming 0. Reading skips blanks, so a space cannot be given a colour.
        if (!(words >> symbol >> index) || symbol.size() != 1 || index < 0 || index > 255) {
            error = "\"colour\" needs one character and a palette index 0..255";
            return false;
        }
        // The cast matters where char is signed: a byte above 127 would otherwise be a negative
        // index.
        auto& entry = cursor.legend[static_cast<unsigned char>(symbol[0])];
        if (entry.has_value()) {
            error = "the character '" + symbol + "' is given twice";
            return false;
        }
        entry = static_cast<std::uint8_t>(index);
        return true;
    }
    error = "unknown line \"" + line + "\"";
    return false;
}

bool parse_pixel_row(const std::string& line, int row, CursorSource& cursor, std::string& error) {
    // The line is taken as it stands, so a trailing space counts as a seventeenth character.
    if (static_cast<int>(line.size()) != kWidth) {
        error = "a pixel row must have exactly 16 characters, this one has " + std::to_string(line.size());
        return false;
    }
    for (int x = 0; x < kWidth; ++x) {
        const auto& entry = cursor.legend[static_cast<unsigned char>(line[static_cast<std::size_t>(x)])];
        if (!entry.has_value()) {
            error = std::string("the character '") + line[static_cast<std::size_t>(x)] + "' has no colour";
            return false;
        }
        // Rows are stored one after another: row 2, column 3 goes to 2 * 16 + 3 = 35.
        cursor.pixels[static_cast<std::size_t>(row * kWidth + x)] = *entry;
    }
    return true;
}

bool parse_cursor(std::istream& in, const std::string& source_name, CursorSource& cursor, std::string& error) {
    std::string line;
    int line_number = 0;
    int rows = 0;
    bool in_pixels = false;
    while (std::getline(in, line)) {
        ++line_number;
        line = strip_carriage_return(line);
        std::string problem;
        bool fine = true;
        if (in_pixels) {
            // An empty line between rows is skipped, but one made of spaces goes on to the length
            // check.
            if (line.empty()) continue;
            // This test must precede parse_pixel_row: row 24 would write from index 384, just past
            // the end of pixels.
            if (rows == kHeight) {
                problem = "more than 24 pixel rows";
                fine = false;
            } else {
                fine = parse_pixel_row(line, rows++, cursor, problem);
            }
        } else if (is_blank_or_comment(line)) {
            continue;
        } else if (line == "pixels") {
            in_pixels = true;
        } else {
            fine = parse_setting(line, cursor, problem);
        }
        if (!fine) {
            error = source_name + ":" + std::to_string(line_number) + ": " + problem;
            return false;
        }
    }
    // Testing the column is enough, because parse_setting accepts the two numbers together or
    // fails.
    if (cursor.hot_column < 0) {
        error = source_name + ": no \"hotspot\" line";
        return false;
    }
    if (rows != kHeight) {
        error = source_name + ": " + std::to_string(rows) + " pixel rows, 24 needed";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cursorgen <in.cursor> <out.qxm>\n");
        return 1;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cursorgen: cannot read %s\n", argv[1]);
        return 1;
    }
    CursorSource cursor;
    std::string error;
    // The output is not opened until the source has parsed, so a mistake in the grid leaves an
    // existing output file untouched.
    if (!parse_cursor(in, argv[1], cursor, error)) {
        std::fprintf(stderr, "cursorgen: %s\n", error.c_str());
        return 1;
    }
    std::array<std::uint8_t, kFileBytes> bytes{};
    bytes[0] = static_cast<std::uint8_t>(cursor.hot_column);
    bytes[1] = static_cast<std::uint8_t>(cursor.hot_row);
    for (std::size_t i = 0; i < cursor.pixels.size(); ++i) bytes[2 + i] = cursor.pixels[i];

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a full disk shows up in the stream state. A
    // failed open is caught by the same test.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cursorgen: cannot write %s\n", argv[2]);
        // Removes what may be a partly written file, so that a later build step does not take it
        // for a finished one.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
