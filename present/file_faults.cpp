// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/file_faults.h"

#include <algorithm>
#include <cstdio>

#include "files/file_reading.h"
#include "files/outside_text.h"
#include "kit/kit.h"
#include "kit/pcx_reader.h"

namespace {

// Draws PCX files and says on standard error why a picture or other resource cannot be used. A
// picture is read, handed to the kit, and examined for a fault only after the kit has failed to
// draw it. The caller keeps the ReportedFiles between calls, which is what stops repeated
// messages.
constexpr std::size_t kPcxHeaderBytes = 128;

// Low byte first: 127 followed by 2 gives 127 + 2 * 256 = 639. The caller must make sure that at +
// 1 lies inside the bytes.
int word_at(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

}  // namespace

// Nothing is decoded here. The header is tested step by step, and the last answer is what remains
// when it passes, so call this only for bytes the kit has refused.
std::string pcx_fault(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPcxHeaderBytes) return "it is shorter than a PCX header";
    if (bytes[0] != 10) return "it is not a PCX picture";
    if (bytes[1] != 5 || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 1) {
        return "it is not a 256-colour run-length PCX picture";
    }
    // The corners are inclusive: columns 0 to 639 need at least 640 bytes per row.
    if (word_at(bytes, 8) < word_at(bytes, 4) || word_at(bytes, 10) < word_at(bytes, 6) ||
        word_at(bytes, 66) < word_at(bytes, 8) - word_at(bytes, 4) + 1) {
        return "its header gives an impossible size";
    }
    return "its pixel data is cut short or runs past the end of the picture";
}

void report_unusable_file(std::string_view what, std::string_view file, std::string_view reason) {
    // The name comes from a help text or a pack: shown, never acted on by the terminal.
    const std::string name = printable(file);
    const std::string why = printable(reason);
    std::fprintf(stderr, "The %.*s %s cannot be used: %s.\n", static_cast<int>(what.size()), what.data(), name.c_str(),
                 why.c_str());
}

bool ReportedFiles::first_report(std::string_view file) {
    // Only the filled entries are searched, so an unused empty one cannot match.
    const auto end = names_.begin() + static_cast<std::ptrdiff_t>(count_);
    if (std::find(names_.begin(), end, file) != end || count_ == kCapacity) return false;
    names_[count_++] = std::string(file);
    return true;
}

int put_picture_file(int mode, int x, int y, const std::string& file, ReportedFiles& reported) {
    const FileRead read = read_regular_file(file, kMaxPictureFileBytes);
    const std::span<const std::uint8_t> pixels(reinterpret_cast<const std::uint8_t*>(read.bytes.data()),
                                               read.bytes.size());
    const int status = read.ok() ? kit_pcx_put_bytes(mode, x, y, pixels) : 0;
    // The order matters: first_report records the name, so asking it before the status is known
    // would use up one of its few entries on a good picture.
    if (status != 1 && reported.first_report(file)) {
        report_unusable_file("picture", file, read.ok() ? pcx_fault(pixels) : read.error);
    }
    return status;
}
