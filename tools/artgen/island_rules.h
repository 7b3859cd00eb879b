// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painting rules of the island picture, read from assets/art/island.txt:
// which ground painter each map letter gets, the hand-drawn landmarks that
// stand on their blocks of tiles, the forest's crowns and the colour ramps
// the painters use.

#include <map>
#include <string>
#include <vector>

struct IslandRules {
    std::map<char, std::string> ground;                   // letter -> painter name
    std::vector<std::pair<char, std::string>> landmarks;  // letter -> sprite name
    std::vector<std::string> forest_crowns;               // crown sprite names
    int forest_spacing = 9;
    std::string path_joins;                         // letters a path runs into
    std::vector<std::string> sea_things;            // sprites scattered on the deep sea
    int sea_spacing = 40;                           // the grid they are scattered on
    std::map<std::string, std::vector<int>> ramps;  // name -> colours, darkest first

    const std::vector<int>& ramp(const std::string& name) const;
};

IslandRules load_island_rules(const std::string& path);
