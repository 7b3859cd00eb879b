// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pcx_writer/pcx_writer.h"

#include <cstddef>
#include <fstream>

#include "kit/vga_palette.h"

namespace {

// Builds a whole PCX picture in memory and, on request, stores it in a file. The header goes first
// and sizes the output vector; the encoded scan lines and then the palette are appended behind it,
// so this order is the file's layout. An empty vector is the one sign of refusal, and the file
// writer relies on it.
constexpr std::size_t kHeaderBytes = 128;
constexpr std::uint8_t kPaletteMarker = 12;
constexpr int kMaxRun = 63;  // a run's count byte is 0xC0 | count
// Both top bits set mark a count byte, which leaves six bits for the count.
constexpr std::uint8_t kRunFlag = 0xC0;

// Low byte first: 319 is 0x013F and is stored as 3F 01. The vector must already reach past at + 1.
void put_word(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void write_header(std::vector<std::uint8_t>& out, int width, int height, int bytes_per_line) {
    // Drops earlier contents and zeroes the header, so fields not set below read as 0.
    out.assign(kHeaderBytes, 0);
    out[0] = 10;  // ZSoft
    out[1] = 5;   // version 5: 256-colour palette at the end
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel and plane
    put_word(out, 4, 0);
    put_word(out, 6, 0);
    // The window's corners are inclusive, so a width of 320 gives 319.
    put_word(out, 8, width - 1);
    put_word(out, 10, height - 1);
    put_word(out, 12, 72);  // resolution, dots per inch (informative only)
    put_word(out, 14, 72);
    out[65] = 1;  // one colour plane
    put_word(out, 66, bytes_per_line);
    put_word(out, 68, 1);  // palette of colours, not greys
    put_word(out, 70, width);
    put_word(out, 72, height);
}

// One scan line; runs never cross the end of the line.
void encode_line(std::vector<std::uint8_t>& out, const std::uint8_t* line, int bytes) {
    int i = 0;
    while (i < bytes) {
        const std::uint8_t value = line[i];
        int run = 1;
        while (i + run < bytes && run < kMaxRun && line[i + run] == value) ++run;
        // A lone byte of 0xC0 or more would read as a count, so it gets a count of 1: C1 becomes
        // C1 C1. A lone 07 stays 07, and five of them become C5 07. A hundred equal bytes split
        // into runs of 63 and 37.
        if (run > 1 || (value & kRunFlag) == kRunFlag) {
            out.push_back(static_cast<std::uint8_t>(kRunFlag | run));
        }
        out.push_back(value);
        i += run;
    }
}

}  // namespace

std::vector<std::uint8_t> encode_pcx(int width, int height, std::span<const std::uint8_t> pixels) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return {};
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return {};

    // Rounds up to even: 5 gives 6, while 320 stays 320.
    const int bytes_per_line = width + (width & 1);
    std::vector<std::uint8_t> out;
    write_header(out, width, height, bytes_per_line);

    // The copy below fills just the first width bytes, so a padding byte stays 0 on every line.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(bytes_per_line), 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) line[static_cast<std::size_t>(x)] = pixels[row + static_cast<std::size_t>(x)];
        encode_line(out, line.data(), bytes_per_line);
    }

    out.push_back(kPaletteMarker);
    for (const VgaColour& c : kVgaPalette) {
        out.push_back(dac_to_8bit(c.r));
        out.push_back(dac_to_8bit(c.g));
        out.push_back(dac_to_8bit(c.b));
    }
    return out;
}

bool write_pcx(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels) {
    const std::vector<std::uint8_t> bytes = encode_pcx(width, height, pixels);
    // Checked before the file is opened, so a refused picture leaves an existing file untouched.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
