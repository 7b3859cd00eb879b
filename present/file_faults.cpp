#include "present/file_faults.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kPcxHeaderBytes = 128;

int word_at(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

}  // namespace

std::string pcx_fault(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPcxHeaderBytes) return "it is shorter than a PCX header";
    if (bytes[0] != 10) return "it is not a PCX picture";
    if (bytes[1] != 5 || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 1) {
        return "it is not a 256-colour run-length PCX picture";
    }
    if (word_at(bytes, 8) < word_at(bytes, 4) || word_at(bytes, 10) < word_at(bytes, 6) ||
        word_at(bytes, 66) < word_at(bytes, 8) - word_at(bytes, 4) + 1) {
        return "its header gives an impossible size";
    }
    return "its pixel data is cut short or runs past the end of the picture";
}

void report_unusable_file(std::string_view what, std::string_view file, std::string_view reason) {
    std::fprintf(stderr, "The %.*s %.*s cannot be used: %.*s.\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(file.size()), file.data(), static_cast<int>(reason.size()), reason.data());
}

bool ReportedFiles::first_report(std::string_view file) {
    const auto end = names_.begin() + static_cast<std::ptrdiff_t>(count_);
    if (std::find(names_.begin(), end, file) != end || count_ == kCapacity) return false;
    names_[count_++] = std::string(file);
    return true;
}
