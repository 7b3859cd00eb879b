// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/island_map.h"

#include "colony/saved_game_ranges.h"
#include "colony/text_items.h"
#include "files/file_reading.h"

namespace {

// Why a line cannot be a map row, or empty when it can.
std::string row_fault(std::string_view line) {
    if (line.size() > kMaxMapRowLength) {
        return "is " + std::to_string(line.size()) + " characters long, more than " + std::to_string(kMaxMapRowLength);
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Bytes above 127 fail whether char is signed or not: byte 200 is either -56, below the
        // blank, or 200, above the tilde.
        if (c < saved_range::kFirstPrintable || c > saved_range::kLastPrintable) {
            // The cast makes the message say 200 and not -56 where char is signed.
            return "holds byte " + std::to_string(static_cast<unsigned char>(c)) + " at column " +
                   std::to_string(i + 1) + ", which is not a printable character";
        }
    }
    return {};
}

}  // namespace

std::string read_island_map(const std::string& path, TerrainMap& map) {
    const FileRead file = read_regular_file(path, kMaxIslandMapBytes);
    if (!file.ok()) return file.missing ? "the file is missing" : file.error;
    return island_map_from_text(file.bytes, map);
}

std::string island_map_from_text(std::string_view text, TerrainMap& map) {
    const std::vector<std::string> lines = split_lines(text);
    // Only too few lines are refused; lines after the last map row are ignored, not even checked
    // for bad bytes.
    if (lines.size() < static_cast<std::size_t>(kMapRows)) {
        return "it has " + std::to_string(lines.size()) + " lines, " + std::to_string(kMapRows) + " are needed";
    }
    // Rows collect in a local map, so a fault in row 24 still leaves the caller's map as it was.
    TerrainMap read;
    for (int r = 1; r <= kMapRows; ++r) {
        // Rows count from 1 and lines from 0: row 1 is lines[0].
        const std::string& line = lines[static_cast<std::size_t>(r - 1)];
        if (const std::string fault = row_fault(line); !fault.empty()) return "line " + std::to_string(r) + " " + fault;
        read.rows[static_cast<std::size_t>(r)] = read_text_item(line);
    }
    map = std::move(read);
    return {};
}
