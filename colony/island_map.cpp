#include "colony/island_map.h"

#include "colony/text_items.h"

std::string read_island_map(const std::string& path, TerrainMap& map) {
    const auto lines = read_file_lines(path);
    if (!lines) return "the file is missing or cannot be read";
    if (lines->size() < static_cast<std::size_t>(kMapRows)) {
        return "it has " + std::to_string(lines->size()) + " lines, " + std::to_string(kMapRows) +
               " are needed";
    }
    for (int r = 1; r <= kMapRows; ++r) map.rows[r] = read_text_item((*lines)[r - 1]);
    return {};
}
