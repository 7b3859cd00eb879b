// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the island map file into the colony's TerrainMap.

#include <string>
#include <string_view>

#include "colony/colony_state.h"

inline constexpr const char* kIslandMapFile = "OSTMERE.MAP";
// A map is 24 short lines; a file far larger is not one.
inline constexpr std::size_t kMaxIslandMapBytes = 64 * 1024;

// Reads 24 text items into rows 1..24; `map` changes only when all 24 are
// good. A row may hold only printable characters (blank to tilde) and at most
// kMaxMapRowLength of them, so that every map read can be saved and loaded
// back. Returns an empty string on success, otherwise the reason, naming the
// line where there is one ("line 3 holds byte 0, which is not a printable
// character"), ready for a message that names the file.
std::string read_island_map(const std::string& path, TerrainMap& map);
// The same for the file's bytes.
std::string island_map_from_text(std::string_view text, TerrainMap& map);
