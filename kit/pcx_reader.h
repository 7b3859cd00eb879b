// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading 256-colour PCX pictures (ZSoft version 5, run-length encoded, 8 bits
// per pixel, one plane) onto the active page. kit_pcx_put (kit/kit.h) reads a
// file; this one takes the bytes, for the fuzzers and the tests.
//
// Every header field is outside input and checked: another manufacturer,
// version, encoding, depth or plane count, inverted bounds or fewer bytes per
// line than the width draw nothing. The picture is then decoded whole before
// anything is drawn, and drawn (clipped to the page) only when it decoded to
// its end: a file cut short, or with a run past the end of the picture,
// leaves the page as it was. Scan lines whose runs carry on into the next
// line are accepted. The palette at the end of the file is never read.

#include <cstdint>
#include <span>

// 1 when the whole picture decoded, 0 otherwise. Mode 0 decodes without drawing.
int kit_pcx_put_bytes(int mode, int x, int y, std::span<const std::uint8_t> file_bytes);
