// SPDX-License-Identifier: GPL-3.0-or-later
// What outside text becomes in a message, for every byte value: the bytes a
// terminal would act on are escaped as \xNN (two lower-case hex digits), and
// so is the backslash, so an escape in the message is never the text's own;
// every other byte is shown as it is. Bytes from 0x80 up pass untouched, so
// UTF-8 names stay readable (and a broken sequence is the terminal's to show),
// except for the C1 controls written in UTF-8, which a terminal acts on too.
#include "files/outside_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

enum class Shown { kAsIs, kEscaped };

struct ByteRange {
    unsigned first;
    unsigned last;
    Shown shown;
    const char* why;
};

// Every byte value is in exactly one row.
constexpr std::array<ByteRange, 6> kEveryByte = {{
    {0x00, 0x1f, Shown::kEscaped, "control characters: escape sequences, bells, line ends"},
    {0x20, 0x5b, Shown::kAsIs, "blank, punctuation, digits, capitals"},
    {0x5c, 0x5c, Shown::kEscaped, "the backslash, which would pass for an escape"},
    {0x5d, 0x7e, Shown::kAsIs, "punctuation and small letters"},
    {0x7f, 0x7f, Shown::kEscaped, "delete"},
    {0x80, 0xff, Shown::kAsIs, "UTF-8 lead and continuation bytes"},
}};

std::string escaped(unsigned byte) {
    constexpr char kHex[] = "0123456789abcdef";
    return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xf];
}

TEST(OutsideText, EveryByteValueIsShownOrEscapedByItsRow) {
    for (unsigned byte = 0; byte <= 0xff; ++byte) {
        int rows = 0;
        for (const ByteRange& range : kEveryByte) {
            if (byte < range.first || byte > range.last) continue;
            ++rows;
            const std::string alone(1, static_cast<char>(byte));
            const std::string expected = range.shown == Shown::kAsIs ? alone : escaped(byte);
            EXPECT_EQ(printable(alone), expected) << "byte " << byte << ": " << range.why;
            // Its neighbours are untouched by it.
            EXPECT_EQ(printable("a" + alone + "b"), "a" + expected + "b") << "byte " << byte;
        }
        EXPECT_EQ(rows, 1) << "byte " << byte << " needs exactly one row";
    }
}

TEST(OutsideText, Utf8StaysReadableAndControlsInsideItAreEscaped) {
    struct Case {
        std::string outside;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"Åsa Öberg", "Åsa Öberg"},
        {"naïve €5 \xf0\x9f\x8c\x8a", "naïve €5 \xf0\x9f\x8c\x8a"},  // two, three and four bytes
        {"é\x1b[2J", "é\\x1b[2J"},
        {"\xc3", "\xc3"},  // a sequence cut short passes as it is
        {"C:\\pics\\x1b.pcx", "C:\\x5cpics\\x5cx1b.pcx"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\r\nnext\t", "line\\x0d\\x0anext\\x09"},
        // The C1 controls U+0080..U+009F (U+009B is an escape sequence's start), and their neighbours kept.
        {"a\xc2\x9b"
         "2Jb",
         "a\\xc2\\x9b2Jb"},
        {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
        {"\xc2\xa0\xc2\xbf\xc2", "\xc2\xa0\xc2\xbf\xc2"},  // no-break space, ¿, a cut lead: shown
        {"\xc3\x9b", "\xc3\x9b"},                          // Û shares the second byte
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.outside), c.shown) << c.outside;
}

}  // namespace

namespace {

// On Linux a backslash is a letter of a name like any other: a path is
// shown as any outside text is. (On Windows it is the folder separator
// and stays; the Windows session test sees the names shown as typed.)
TEST(OutsideText, APathOnLinuxIsShownAsAnyOutsideText) {
    for (const char* path : {"/home/\xc3\x85sa/session.rec", "C:\\pics\\x1b.pcx", "/tmp/\x1b]0;owned\x07.rec", ""}) {
        EXPECT_EQ(printable_path(path), printable(path)) << path;
    }
}

}  // namespace
