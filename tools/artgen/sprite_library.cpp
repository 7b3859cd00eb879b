// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/sprite_library.h"

#include <algorithm>
#include <filesystem>

#include "tools/artgen/text_source.h"

namespace {

// Removes the carriage return of CR LF files as well as blanks, so neither counts towards the
// length of a sprite row. No pixel is lost, since legend keys must be visible characters.
std::string trim_right(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string where(const SourceFile& file, const SourceLine& line) {
    return file.path + ":" + std::to_string(line.number);
}

// Splits at the first 'x', so "20x16" gives 20 and 16. std::stoi throws on text without a number
// and on overflow, and both become false. After false, w and h may already be changed.
bool parse_size(const std::string& word, int& w, int& h) {
    const std::size_t x = word.find('x');
    if (x == std::string::npos) return false;
    try {
        w = std::stoi(word.substr(0, x));
        h = std::stoi(word.substr(x + 1));
    } catch (...) {
        return false;
    }
    return w > 0 && h > 0 && w <= 640 && h <= 480;
}

}  // namespace

// Turns each character into its colour through the sprite's own legend. load_file refuses cells
// whose character has no colour, so the values cast here lie between 0 and 255.
Canvas GridSprite::canvas() const {
    Canvas out(width, height, 15);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.set(x, y, static_cast<std::uint8_t>(legend[static_cast<unsigned char>(cell(x, y))]));
    return out;
}

// Reads the file in one pass from top to bottom, so a sprite must be defined before a mirror, flip
// or variant names it. The legend starts empty for each file, but sprites_ carries over: sources
// may come from files loaded earlier, and names must be unique across all of them.
void SpriteLibrary::load_file(const std::string& path) {
    const SourceFile file = read_source(path);
    std::array<int, 128> legend{};
    // -1 marks an unset character because 0 is a valid palette index.
    legend.fill(-1);

    auto add = [&](const SourceLine& line, GridSprite sprite) {
        if (sprites_.count(sprite.name)) source_fail(file, line, "sprite " + sprite.name + " is defined twice");
        sprites_.emplace(sprite.name, std::move(sprite));
    };

    std::size_t i = 0;
    while (i < file.lines.size()) {
        const SourceLine& line = file.lines[i];
        // Steps past the keyword line at once, so the legend and sprite blocks find their first
        // line at i.
        ++i;
        if (line.words.empty()) continue;
        const std::string& keyword = line.words[0];

        if (keyword == "legend") {
            for (; i < file.lines.size(); ++i) {
                const SourceLine& entry = file.lines[i];
                const std::string text = trim_right(entry.text);
                if (text.empty()) continue;
                if (text == "end") {
                    // The break skips the loop's own increment, so "end" has to be passed here.
                    // Otherwise the outer loop would read it as a keyword.
                    ++i;
                    break;
                }
                const unsigned char key = static_cast<unsigned char>(text[0]);
                // The upper bound also keeps the key inside the 128-entry legend.
                if (key <= ' ' || key >= 127)
                    source_fail(file, entry, "a legend key must be a visible ASCII character");
                // Only the first word after the key is used; the rest of the line is free for a
                // description. For ". 15  transparent" the key is '.' and the colour 15.
                const std::vector<std::string> rest = split_words(text.substr(1));
                if (rest.empty()) source_fail(file, entry, "legend entry without a colour");
                const int colour = to_int(file, entry, rest[0]);
                if (colour < 0 || colour > 255) source_fail(file, entry, "colour out of range");
                legend[key] = colour;
            }
        } else if (keyword == "sprite") {
            GridSprite sprite;
            if (line.words.size() != 3 || !parse_size(line.words[2], sprite.width, sprite.height))
                source_fail(file, line, "expected: sprite NAME WxH");
            sprite.name = line.words[1];
            sprite.origin = where(file, line);
            // The sprite takes a copy, so legend entries further down the file do not recolour it.
            sprite.legend = legend;
            // row and i advance together, which leaves i on the line after the last row. Blank
            // lines are not skipped here: one inside the grid fails the width check.
            for (int row = 0; row < sprite.height; ++row, ++i) {
                if (i >= file.lines.size()) source_fail(file, line, "sprite " + sprite.name + " has too few rows");
                const std::string text = trim_right(file.lines[i].text);
                if (static_cast<int>(text.size()) != sprite.width)
                    source_fail(file, file.lines[i],
                                "row of " + std::to_string(text.size()) + " characters, expected " +
                                    std::to_string(sprite.width));
                for (char c : text) {
                    const unsigned char u = static_cast<unsigned char>(c);
                    // The range test must come first, since a byte of 128 or more would index past
                    // the legend.
                    if (u >= 128 || legend[u] < 0)
                        source_fail(file, file.lines[i], std::string("character '") + c + "' is not in the legend");
                }
                sprite.cells += text;
            }
            add(line, std::move(sprite));
        } else if (keyword == "mirror") {
            if (line.words.size() != 3) source_fail(file, line, "expected: mirror NAME SOURCE");
            if (!has(line.words[2])) source_fail(file, line, "unknown sprite " + line.words[2]);
            // A copy, so the source stays as it was. It brings the source's legend with it, not
            // the one in force at this point of the file.
            GridSprite sprite = grid(line.words[2]);
            sprite.name = line.words[1];
            sprite.origin = where(file, line);
            for (int y = 0; y < sprite.height; ++y) {
                // Reverses each row by itself: with width 20, row 2 is characters 40 to 59. The
                // order of the rows does not change.
                auto begin = sprite.cells.begin() + y * sprite.width;
                std::reverse(begin, begin + sprite.width);
            }
            add(line, std::move(sprite));
        } else if (keyword == "flip") {
            if (line.words.size() != 3) source_fail(file, line, "expected: flip NAME SOURCE");
            if (!has(line.words[2])) source_fail(file, line, "unknown sprite " + line.words[2]);
            GridSprite sprite = grid(line.words[2]);
            sprite.name = line.words[1];
            sprite.origin = where(file, line);
            std::string flipped;
            // Appends whole rows from last to first, so the characters within a row keep their
            // order.
            for (int y = sprite.height - 1; y >= 0; --y)
                flipped += sprite.cells.substr(static_cast<std::size_t>(y * sprite.width),
                                               static_cast<std::size_t>(sprite.width));
            sprite.cells = flipped;
            add(line, std::move(sprite));
        } else if (keyword == "variant") {
            if (line.words.size() < 3) source_fail(file, line, "expected: variant NAME SOURCE c=colour ...");
            if (!has(line.words[2])) source_fail(file, line, "unknown sprite " + line.words[2]);
            GridSprite sprite = grid(line.words[2]);
            sprite.name = line.words[1];
            sprite.origin = where(file, line);
            for (std::size_t w = 3; w < line.words.size(); ++w) {
                const std::string& change = line.words[w];
                // Three characters is the shortest valid change: one key, '=' and one digit.
                if (change.size() < 3 || change[1] != '=') source_fail(file, line, "expected c=colour, got " + change);
                const int colour = to_int(file, line, change.substr(2));
                if (colour < 0 || colour > 255) source_fail(file, line, "colour out of range");
                // Changes only the copied legend; the cells keep their characters. "r=9" gives
                // every 'r' colour 9, and the mask keeps the index below 128.
                sprite.legend[static_cast<unsigned char>(change[0]) & 127] = colour;
            }
            add(line, std::move(sprite));
        } else {
            source_fail(file, line, "unknown keyword " + keyword);
        }
    }
}

void SpriteLibrary::load_folder(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path().string());
    // The directory iterator gives no fixed order. Sorting makes the load order repeatable, which
    // matters because a file can build on sprites from files before it.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) load_file(path);
}

// The reference points into the map and stays valid when more sprites are added. An unknown name
// throws SourceError; use has() to ask first.
const GridSprite& SpriteLibrary::grid(const std::string& name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) throw SourceError("no sprite named " + name);
    return it->second;
}

// Sorted by name, as std::map keeps its keys in order.
std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}
