// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures, the cursor and the font that cannot be used are no reason to stop
// the game: it goes on without them. They are named once on standard error,
// with the reason, so that a damaged data pack does not go unnoticed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/kit.h"

// Largest picture file read: a 640x480 picture with every pixel a run of
// its own is about 620 KB.
inline constexpr std::size_t kMaxPictureFileBytes = kMaxPcxFileBytes;
// The cursor and the font file are read up to this size (they are 386 and 4096 bytes).
inline constexpr std::size_t kMaxSmallResourceBytes = 64 * 1024;

// Why the kit refused these bytes of a PCX picture.
std::string pcx_fault(std::span<const std::uint8_t> bytes);

// "The picture SCREEN.PCX cannot be drawn: it is missing." on standard error.
void report_unusable_file(std::string_view what, std::string_view file, std::string_view reason);

// The files already reported in this run, so that a picture loaded again
// (SCREEN.PCX after every load of a saved game) is named only once.
class ReportedFiles {
public:
    // True the first time a name is given; after that, and once the table is
    // full, false.
    bool first_report(std::string_view file);

private:
    static constexpr std::size_t kCapacity = 8;
    std::array<std::string, kCapacity> names_{};
    std::size_t count_ = 0;
};

// Read a PCX file from outside (refused at once when it is not a plain file
// or too large) and put it at (x, y) of the active page with the mode; a file
// that does not decode whole draws nothing. A failure is named on standard
// error the first time for each file. Returns the kit's status (1 whole picture).
int put_picture_file(int mode, int x, int y, const std::string& file, ReportedFiles& reported);
