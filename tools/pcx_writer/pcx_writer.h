// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing 256-colour PCX pictures (ZSoft version 5, run-length encoded, 8 bits
// per pixel, one plane) with the default VGA palette appended. The tools that
// make the game's pictures and the tests that check them use it; the programs
// themselves only read PCX through the kit.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Encodes width x height palette indices (by rows, top row first) as a whole
// PCX file: the 128-byte header, every scan line encoded on its own and padded
// to an even number of bytes, then the byte 12 and the 768-byte palette.
// Returns an empty vector when the size is not 1..65535 in each direction or
// the pixel count does not match.
std::vector<std::uint8_t> encode_pcx(int width, int height, std::span<const std::uint8_t> pixels);

// encode_pcx written to a file; false when encoding or writing fails.
bool write_pcx(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels);
