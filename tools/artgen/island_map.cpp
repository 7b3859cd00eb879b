// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/island_map.h"

#include <sstream>

#include "tools/artgen/text_source.h"

// Reads the island map into fixed rows, looks tiles up by numbers counted from 1, and writes the
// rows back as text. A map must be loaded before at() is used inside its bounds, since the rows of
// a new one are empty strings.
char IslandMap::at(int c, int r) const {
    if (c < 1 || r < 1 || c > kMapColumns || r > kMapRows) return ' ';
    return rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
}

IslandMap load_island_map(const std::string& path) {
    std::istringstream in(read_whole_file(path));
    IslandMap map;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty last line is accepted; an empty line anywhere else fails the length check
        // below.
        if (line.empty() && in.peek() == EOF) break;
        // Checked before the row is stored, as a 25th would land past the end of the array.
        if (count == kMapRows) throw SourceError(path + ": more than 24 rows");
        if (static_cast<int>(line.size()) != kMapColumns)
            throw SourceError(path + ":" + std::to_string(count + 1) + ": a row must hold 32 letters");
        for (char c : line)
            if (c <= ' ' || c == ',' || c == '"' || static_cast<unsigned char>(c) >= 127)
                throw SourceError(path + ":" + std::to_string(count + 1) + ": the game cannot read '" +
                                  std::string(1, c) + "' in the map");
        map.rows[static_cast<std::size_t>(count)] = line;
        ++count;
    }
    if (count != kMapRows) throw SourceError(path + ": the map needs 24 rows");
    return map;
}

std::string island_map_file_text(const IslandMap& map) {
    std::string text;
    for (const std::string& row : map.rows) text += row + "\r\n";
    return text;
}
