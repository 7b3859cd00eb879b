// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/building_stages.h"

#include <algorithm>

#include "tools/artgen/layout_source.h"
#include "tools/artgen/text_source.h"

namespace {

// The transparent colour: rising lets the site show through it, and the scaffold is laid over the
// picture without it.
constexpr std::uint8_t kClear = 15;

struct Recipe {
    std::string name, finished, site, scaffold, roof;
    // Rows count from the top, so a smaller number means more wall. Left out, the row is 0 and the
    // walls stand at full height.
    int rise2 = 0, rise3 = 0;
};

// The first word is the name; the key=value words may follow in any order, and a repeated key
// keeps its last value.
Recipe read_recipe(const LayoutItem& item) {
    Recipe r;
    if (item.words.empty()) throw SourceError(item.origin + ": a recipe needs a name");
    r.name = item.words[0];
    for (std::size_t i = 1; i < item.words.size(); ++i) {
        const std::string& w = item.words[i];
        // Only the first equals sign splits the word, so a roof value may itself contain one.
        const std::size_t eq = w.find('=');
        if (eq == std::string::npos) throw SourceError(item.origin + ": expected key=value, got " + w);
        const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
        if (key == "finished")
            r.finished = value;
        else if (key == "site")
            r.site = value;
        else if (key == "scaffold")
            r.scaffold = value;
        else if (key == "roof")
            r.roof = value;
        else if (key == "rise2" || key == "rise3") {
            int row = 0;
            try {
                row = std::stoi(value);
            } catch (...) {
                // std::stoi throws when the value does not start with a number or does not fit an
                // int; either way the error names the recipe's line.
                throw SourceError(item.origin + ": " + key + " needs a row number");
            }
            (key == "rise2" ? r.rise2 : r.rise3) = row;
        } else
            throw SourceError(item.origin + ": unknown key " + key);
    }
    // The roof may be missing: rising then treats no cell as roof, and roofing changes nothing, so
    // stage 4 is the finished picture behind the scaffold.
    if (r.finished.empty() || r.site.empty() || r.scaffold.empty())
        throw SourceError(item.origin + ": a recipe needs finished, site and scaffold");
    return r;
}

// The finished picture's walls (not roof) from row `from` down, over the site.
Canvas rising(const GridSprite& finished, const Canvas& site, const std::string& roof, int from) {
    Canvas out = site;
    const Canvas done = finished.canvas();
    for (int y = from; y < finished.height; ++y)
        for (int x = 0; x < finished.width; ++x) {
            // Roof is told by the grid's character, not by colour, so walls may share colours with
            // the roof.
            const char ch = finished.cell(x, y);
            if (done.at(x, y) == kClear || roof.find(ch) != std::string::npos) continue;
            out.set(x, y, done.at(x, y));
        }
    return out;
}

// The finished picture with the roofers at work: the lower part of the roof
// is tiled, above it the rafters stand over the dark inside.
Canvas roofing(const GridSprite& finished, const std::string& roof, std::uint8_t rafter, std::uint8_t shade,
               std::uint8_t interior) {
    Canvas out = finished.canvas();
    // Start values that any roof cell replaces. Without one, top stays at the height and the
    // painting loop below does not run.
    int top = finished.height, bottom = -1;
    for (int y = 0; y < finished.height; ++y)
        for (int x = 0; x < finished.width; ++x)
            if (roof.find(finished.cell(x, y)) != std::string::npos)
                top = std::min(top, y), bottom = std::max(bottom, y);
    // The upper 11 twentieths are bare, rounded down. A roof on rows 4 to 23 has 20 rows, so
    // tiling starts at row 15; a roof of one row is tiled whole.
    const int tiled_from = top + (bottom - top + 1) * 11 / 20;
    for (int y = top; y < tiled_from; ++y)
        for (int x = 0; x < finished.width; ++x) {
            if (roof.find(finished.cell(x, y)) == std::string::npos) continue;
            std::uint8_t c = interior;
            // Rafters stand in columns 1, 5, 9 and so on, counted from the picture's edge. They
            // are tested before the shade rows, so they run down unbroken.
            if (x % 4 == 1)
                c = rafter;
            else if (y % 3 == 0)
                c = shade;
            out.set(x, y, c);
        }
    return out;
}

// The scaffold stands in front of whatever is built.
void add_scaffold(Canvas& picture, const Canvas& scaffold) { picture.blit(scaffold, 0, 0, kClear); }

}  // namespace

void compose_building_stages(const std::string& path, const SpriteLibrary& sprites,
                             std::map<std::string, Canvas>& out) {
    const Layout file = load_layout(path);
    const auto rafter = static_cast<std::uint8_t>(file.colour("rafter"));
    const auto rafter_shade = static_cast<std::uint8_t>(file.colour("rafter_shade"));
    const auto interior = static_cast<std::uint8_t>(file.colour("interior"));
    for (const LayoutItem* item : file.all("stages")) {
        const Recipe r = read_recipe(*item);
        // The grid is kept, not just its canvas, because rising and roofing need its characters to
        // find the roof.
        const GridSprite& finished = sprites.grid(r.finished);
        const Canvas site = sprites.canvas(r.site);
        const Canvas scaffold = sprites.canvas(r.scaffold);
        // The parts are laid over each other pixel for pixel from the same corner, with no offset
        // to make up for different sizes.
        if (site.width != finished.width || site.height != finished.height || scaffold.width != finished.width ||
            scaffold.height != finished.height)
            throw SourceError(item->origin + ": site, scaffold and finished picture must be the same size");
        Canvas stage2 = rising(finished, site, r.roof, r.rise2);
        add_scaffold(stage2, scaffold);
        // Stage 3 starts again from the bare site, not from stage 2, which already has the
        // scaffold in front. With rise2=14 and rise3=9 it adds the walls of rows 9 to 13.
        Canvas stage3 = rising(finished, site, r.roof, r.rise3);
        add_scaffold(stage3, scaffold);
        Canvas stage4 = roofing(finished, r.roof, rafter, rafter_shade, interior);
        add_scaffold(stage4, scaffold);
        // Assigning by name replaces a picture already in the map. Recipes are stored one by one,
        // so those before a faulty line are already in the map when the error is thrown.
        out[r.name + "_1"] = site;
        out[r.name + "_2"] = stage2;
        out[r.name + "_3"] = stage3;
        out[r.name + "_4"] = stage4;
        out[r.name + "_5"] = finished.canvas();
    }
}
