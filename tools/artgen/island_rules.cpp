// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/island_rules.h"

#include "tools/artgen/text_source.h"

// Turns the lines of a rules text into an IslandRules and hands out its colour ramps by name.
// load_island_rules picks a branch by a line's first word and its word count together, so a known
// keyword with the wrong number of words ends in the same error as an unknown one. Callers then
// fetch colours through ramp(), which throws on a missing or empty ramp, so they may read the
// first colour unchecked.
const std::vector<int>& IslandRules::ramp(const std::string& name) const {
    const auto it = ramps.find(name);
    if (it == ramps.end() || it->second.empty()) throw SourceError("island rules: no colour ramp named " + name);
    return it->second;
}

IslandRules load_island_rules(const std::string& path) {
    const SourceFile file = read_source(path);
    IslandRules rules;
    for (const SourceLine& line : file.lines) {
        const auto& w = line.words;
        if (w.empty()) continue;
        if (w[0] == "ground" && w.size() == 3 && w[1].size() == 1) {
            rules.ground[w[1][0]] = w[2];
        } else if (w[0] == "landmark" && w.size() == 3 && w[1].size() == 1) {
            // Landmarks are appended, so one letter may have several and file order is kept; a
            // second ground line for a letter replaces the first.
            rules.landmarks.emplace_back(w[1][0], w[2]);
        } else if (w[0] == "forest_crowns" && w.size() >= 2) {
            rules.forest_crowns.assign(w.begin() + 1, w.end());
        } else if (w[0] == "path_joins" && w.size() >= 2) {
            // Letters add up over words and lines, joined or apart: "ab c" gives "abc".
            for (std::size_t i = 1; i < w.size(); ++i) rules.path_joins += w[i];
        } else if (w[0] == "sea_things" && w.size() >= 2) {
            rules.sea_things.assign(w.begin() + 1, w.end());
        } else if (w[0] == "sea_spacing" && w.size() == 2) {
            rules.sea_spacing = to_int(file, line, w[1]);
            if (rules.sea_spacing < 10) source_fail(file, line, "sea spacing below 10");
        } else if (w[0] == "forest_spacing" && w.size() == 2) {
            rules.forest_spacing = to_int(file, line, w[1]);
            if (rules.forest_spacing < 4) source_fail(file, line, "forest spacing below 4");
        } else if (w[0] == "ramp" && w.size() >= 3) {
            std::vector<int> colours;
            for (std::size_t i = 2; i < w.size(); ++i) {
                const int c = to_int(file, line, w[i]);
                if (c < 0 || c > 255) source_fail(file, line, "colour out of range");
                colours.push_back(c);
            }
            rules.ramps[w[1]] = colours;
        } else {
            source_fail(file, line, "cannot read this rule");
        }
    }
    return rules;
}
