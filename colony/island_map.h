#pragma once
// Reading the island map file into the colony's TerrainMap.

#include <string>

#include "colony/colony_state.h"

inline constexpr const char* kIslandMapFile = "OSTMERE.MAP";

// Reads 24 text items into rows 1..24. Returns an empty string on success,
// otherwise the reason, ready for a message that names the file.
std::string read_island_map(const std::string& path, TerrainMap& map);
