// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the two PC Screen Font formats: PSF1 (8 pixels wide, 256 or 512
// glyphs, a table of 16-bit characters) and PSF2 (any size, a table in UTF-8).
// Fonts come from outside the sources, so every size is checked against the
// data before it is used.
#include <cstddef>

#include "tools/psf_font/psf_font.h"

namespace psf {

namespace {

// Recognises a font by its first bytes and reads it in a fixed order: header, glyph bitmaps, then
// the table of characters. Both formats end in the same structure, whose list of characters is
// sized to the glyph count before its table is read, since the table readers take their number of
// glyphs from it. The two public functions differ in what they accept: one takes a single format
// with a table and a lower height limit, the other takes both. Failures return nothing and leave
// the reason in the error string.
constexpr std::uint8_t kPsf1Magic0 = 0x36;
constexpr std::uint8_t kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Mode512 = 0x01;
constexpr std::uint8_t kPsf1ModeHasTable = 0x02;
// Either this bit or the one above means that a table follows the glyphs.
constexpr std::uint8_t kPsf1ModeHasSequences = 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;      // ends one glyph's entries
constexpr std::uint16_t kPsf1SequenceStart = 0xFFFE;  // the rest of the entry is combining sequences
constexpr std::size_t kPsf1HeaderBytes = 4;
constexpr int kPsf1Width = 8;

// As le32 reads it, so the file begins with the bytes 72 B5 4A 86.
constexpr std::uint32_t kPsf2Magic = 0x864AB572;
constexpr std::uint32_t kPsf2FlagHasTable = 0x01;
// Neither 0xFF nor 0xFE can occur in UTF-8, so these markers cannot be mistaken for part of a
// character.
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2SequenceStart = 0xFE;
constexpr std::size_t kPsf2HeaderBytes = 32;

// The size is tested first, so short input is turned down before a byte is read.
bool is_psf1(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kPsf1HeaderBytes && bytes[0] == kPsf1Magic0 && bytes[1] == kPsf1Magic1;
}

// Lowest byte first. There is no bounds check here: the caller must know that four bytes exist
// from at onwards.
std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Four bytes are enough to recognise the format; read_psf2 checks for the rest of the header
// itself.
bool is_psf2(std::span<const std::uint8_t> bytes) { return bytes.size() >= 4 && le32(bytes, 0) == kPsf2Magic; }

std::string too_high(std::uint32_t height, int most) {
    return "glyphs are " + std::to_string(height) + " rows high; at most " + std::to_string(most) + " are supported";
}

// Decodes one UTF-8 character at `at`; returns the bytes it takes, 0 when they
// are not UTF-8 or run past the end.
std::size_t utf8_decode(std::span<const std::uint8_t> bytes, std::size_t at, std::uint32_t& out) {
    // The position must lie inside the data, which the table loop has checked before it calls.
    const std::uint8_t lead = bytes[at];
    std::size_t extra = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    // The lead byte gives the length and the top bits. C0 and C1 are left out because they could
    // only spell characters below 0x80 in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        out = lead & 0x1Fu;
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        out = lead & 0x0Fu;
        extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        out = lead & 0x07u;
        extra = 3;
    } else {
        return 0;
    }
    // The last byte needed is at + extra, so that one must still be inside the data.
    if (at + extra >= bytes.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const std::uint8_t next = bytes[at + k];
        if ((next & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        out = (out << 6) | (next & 0x3Fu);
    }
    return extra + 1;
}

// Both tables list, glyph by glyph, the characters the glyph shows, then
// perhaps combining sequences (skipped: the game draws single characters),
// then a separator.
bool read_psf1_table(std::span<const std::uint8_t> bytes, std::size_t at, Font& font, std::string& error) {
    // Reads exactly one list per glyph; bytes after the last separator are ignored.
    for (auto& shows : font.unicode) {
        bool in_sequences = false;
        for (;;) {
            // The test runs for each entry, so a table that lacks its final separator ends in an
            // error and not in a read past the end.
            if (at + 2 > bytes.size()) {
                error = "the unicode table is cut short";
                return false;
            }
            const auto value = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
            at += 2;
            if (value == kPsf1Separator) break;
            // The flag holds until the separator and starts afresh with the next glyph, so the
            // parts of a sequence are read but not stored as characters of their own.
            if (value == kPsf1SequenceStart)
                in_sequences = true;
            else if (!in_sequences)
                shows.push_back(value);
        }
    }
    return true;
}

bool read_psf2_table(std::span<const std::uint8_t> bytes, std::size_t at, Font& font, std::string& error) {
    for (auto& shows : font.unicode) {
        bool in_sequences = false;
        for (;;) {
            if (at >= bytes.size()) {
                error = "the unicode table is cut short";
                return false;
            }
            // Both markers must be looked for before decoding, because utf8_decode would reject
            // them as invalid.
            if (bytes[at] == kPsf2Separator) {
                ++at;
                break;
            }
            if (bytes[at] == kPsf2SequenceStart) {
                in_sequences = true;
                ++at;
                continue;
            }
            std::uint32_t value = 0;
            const std::size_t used = utf8_decode(bytes, at, value);
            if (used == 0) {
                error = "the unicode table is not UTF-8";
                return false;
            }
            at += used;
            if (!in_sequences) shows.push_back(value);
        }
    }
    return true;
}

// The caller has checked the magic and that the header is there.
std::optional<Font> read_psf1(std::span<const std::uint8_t> bytes, int max_height, bool need_table,
                              std::string& error) {
    const std::uint8_t mode = bytes[2];
    const int height = bytes[3];
    // The height is a single byte and may be 0, which would make glyphs of no size.
    if (height < 1 || height > max_height) {
        error = too_high(static_cast<std::uint32_t>(height), max_height);
        return std::nullopt;
    }
    const bool has_table = (mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) != 0;
    if (need_table && !has_table) {
        error = "the font has no unicode table";
        return std::nullopt;
    }
    const std::size_t count = (mode & kPsf1Mode512) != 0 ? 512 : 256;
    Font font;
    font.width = kPsf1Width;
    font.height = height;
    // For 256 glyphs of 8x16 this is 4 + 256 * 16 = 4100, and the table, if there is one, starts
    // there.
    const std::size_t glyph_end = kPsf1HeaderBytes + count * font.glyph_bytes();
    if (bytes.size() < glyph_end) {
        error = "the glyph data is cut short";
        return std::nullopt;
    }
    font.glyphs.assign(bytes.begin() + kPsf1HeaderBytes, bytes.begin() + static_cast<std::ptrdiff_t>(glyph_end));
    // Done even without a table: glyph_count() is the length of this list, and pixel() checks
    // against it.
    font.unicode.resize(count);
    if (has_table && !read_psf1_table(bytes, glyph_end, font, error)) return std::nullopt;
    return font;
}

std::optional<Font> read_psf2(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < kPsf2HeaderBytes) {
        error = "the header is cut short";
        return std::nullopt;
    }
    // magic, version, header size, flags, glyph count, bytes a glyph, height, width
    const std::uint32_t header = le32(bytes, 8);
    const std::uint32_t flags = le32(bytes, 12);
    const std::uint32_t count = le32(bytes, 16);
    const std::uint32_t glyph_bytes = le32(bytes, 20);
    const std::uint32_t height = le32(bytes, 24);
    const std::uint32_t width = le32(bytes, 28);
    // The width and height are limited while still unsigned, so the casts to int below cannot
    // change them.
    if (width < 1 || width > static_cast<std::uint32_t>(kMaxWidth)) {
        error = "glyphs are " + std::to_string(width) + " pixels wide; at most " + std::to_string(kMaxWidth) +
                " are supported";
        return std::nullopt;
    }
    if (height < 1 || height > static_cast<std::uint32_t>(kMaxHeight)) {
        error = too_high(height, kMaxHeight);
        return std::nullopt;
    }
    Font font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    // A row is rounded up to whole bytes, so 12x24 glyphs must take 2 * 24 = 48 bytes each.
    // Passing this also shows that glyph_bytes is not 0 before it is used as a divisor.
    if (glyph_bytes != font.glyph_bytes()) {
        error = "the glyph size does not match the glyphs' width and height";
        return std::nullopt;
    }
    // A header longer than 32 bytes is accepted and its extra bytes skipped. The upper limit keeps
    // the subtraction below from wrapping round.
    if (header < kPsf2HeaderBytes || header > bytes.size()) {
        error = "the header size is wrong";
        return std::nullopt;
    }
    if (count == 0) {
        error = "the font has no glyphs";
        return std::nullopt;
    }
    // Divided rather than multiplied, so that a huge count cannot overflow.
    if (count > (bytes.size() - header) / glyph_bytes) {
        error = "the glyph data is cut short";
        return std::nullopt;
    }
    // Cannot pass the end of the data, since the count was checked against the space behind the
    // header.
    const std::size_t glyph_end = header + static_cast<std::size_t>(count) * glyph_bytes;
    font.glyphs.assign(bytes.begin() + header, bytes.begin() + static_cast<std::ptrdiff_t>(glyph_end));
    font.unicode.resize(count);
    // A font without the flag is still returned, with an empty list for each glyph.
    if ((flags & kPsf2FlagHasTable) != 0 && !read_psf2_table(bytes, glyph_end, font, error)) return std::nullopt;
    return font;
}

}  // namespace

std::optional<Font> parse_psf1(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!is_psf1(bytes)) {
        error = "not a PSF1 font";
        return std::nullopt;
    }
    // Text is drawn from the table's codes in slots of 16 rows, so more rows or a missing table is
    // an error here.
    return read_psf1(bytes, kRowsPerSlot, true, error);
}

std::optional<Font> parse_psf(std::span<const std::uint8_t> bytes, std::string& error) {
    // The same reader with looser terms: up to 32 rows, and the table may be absent.
    if (is_psf1(bytes)) return read_psf1(bytes, kMaxHeight, false, error);
    if (is_psf2(bytes)) return read_psf2(bytes, error);
    error = "not a PSF font";
    return std::nullopt;
}

}  // namespace psf
