// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/art_set.h"

#include <map>

#include "tools/artgen/building_stages.h"
#include "tools/artgen/composer.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/game_buttons.h"
#include "tools/artgen/island_map.h"
#include "tools/artgen/island_painter.h"
#include "tools/artgen/island_rules.h"
#include "tools/artgen/layout_source.h"
#include "tools/artgen/menu_panel.h"
#include "tools/artgen/roster_window.h"
#include "tools/artgen/sheet.h"
#include "tools/artgen/sprite_library.h"
#include "tools/artgen/viewer_art.h"

namespace {

// The viewer's picture panel, which every help picture fills.
constexpr int kHelpPictureWidth = 143;
// Both limits are inclusive: render_art accepts a help picture of exactly 143 by 227, and one of
// 144 by 227 stops it with a SourceError.
constexpr int kHelpPictureHeight = 227;

// The pictures that the sheet table may name besides the hand-drawn sprites.
std::map<std::string, Canvas> made_pictures(const std::string& source, const SpriteLibrary& sprites,
                                            const ButtonPainter& buttons, const Fonts& fonts) {
    std::map<std::string, Canvas> made;
    // The stages go in first, so a recipe that yields a name assigned below, such as small_up,
    // would have its picture replaced.
    compose_building_stages(source + "/stages.txt", sprites, made);
    made["wide_released"] = buttons.wide_face(false);
    made["wide_pressed"] = buttons.wide_face(true);
    made["small_released"] = buttons.small_face(false);
    made["small_pressed"] = buttons.small_face(true);
    for (const char* name : {"ok", "cancel", "load", "save"})
        made[std::string("button_") + name] = buttons.wide_button(buttons.label(name));
    made["button_build"] = buttons.wide_button("Build");
    made["button_build_pressed"] = buttons.wide_button("Build", true);
    made["small_up"] = buttons.small_button_icon(sprites.canvas("icon_up"));
    made["small_down"] = buttons.small_button_icon(sprites.canvas("icon_down"));
    made["roster_window"] = paint_roster_window(load_layout(source + "/roster.txt"), buttons, fonts, sprites);
    return made;
}

// Every source of the art folder, read once.
struct Sources {
    Fonts fonts;
    SpriteLibrary sprites;
    IslandMap map;
    IslandRules rules;
    Layout menu;
    // render_art fills this struct by position, and menu and look have the same type: swapping
    // them here alone would still compile and give each painter the other's file.
    Layout look;
};

// The island picture, with the menu column painted in.
Canvas render_island(const Sources& src, const ButtonPainter& buttons) {
    Canvas screen = paint_island(src.map, src.rules, src.sprites);
    paint_menu(screen, src.menu, src.fonts, buttons);
    return screen;
}

// The island with the sample village of village.txt on it (previews only).
Canvas render_village(const std::string& source, const Canvas& screen, const PictureLookup& lookup) {
    // A copy, so that the SCREEN picture stays without the village.
    Canvas village = screen;
    const Layout sample = load_layout(source + "/village.txt");
    for (const LayoutItem* put : sample.all("put")) {
        const Canvas* picture = lookup(put->words.at(0));
        // A null from the lookup means an unknown name; the error carries the origin of the line
        // in village.txt.
        if (picture == nullptr) throw SourceError(put->origin + ": no picture " + put->words.at(0));
        // Cells count from 1 and are 20 pixels wide and high: a picture put at 3, 2 has its top
        // left corner at pixel 40, 20. Colour 15 is the transparent one.
        village.blit(*picture, (put->numbers.at(0) - 1) * 20, (put->numbers.at(1) - 1) * 20, 15);
    }
    return village;
}

// Gives the first picture with this name, or null. The pointer reaches into the vector
// art.pictures, so it holds only until the next picture is pushed there.
const Canvas* picture_named(const ArtSet& art, const std::string& name) {
    for (const Picture& p : art.pictures)
        if (p.file == name) return &p.canvas;
    return nullptr;
}

}  // namespace

ArtSet render_art(const std::string& source, const std::string& font_folder) {
    Sources src{load_fonts(font_folder),
                SpriteLibrary{},
                load_island_map(source + "/OSTMERE.MAP"),
                load_island_rules(source + "/island.txt"),
                load_layout(source + "/menu.txt"),
                load_layout(source + "/buttons.txt")};
    // The library starts empty in the list above and must be filled here, before the contact
    // sheets, the island and the lookup draw on it.
    src.sprites.load_folder(source + "/sprites");
    const ButtonPainter buttons(src.look, src.fonts);

    ArtSet art;
    art.map_text = island_map_file_text(src.map);
    for (Picture& contact : sprite_contact_sheets(src.sprites, src.fonts)) art.previews.push_back(std::move(contact));

    const Canvas screen = render_island(src, buttons);
    art.pictures.push_back(Picture{"SCREEN", screen, 1});

    // The sprite sheet, from the hand-drawn sprites and the made pictures.
    const std::map<std::string, Canvas> made = made_pictures(source, src.sprites, buttons, src.fonts);
    // The lookup hands out pointers into made and drawn. A std::map leaves its entries in place
    // when others are added, so earlier pointers stay good; a vector here would break them. Both
    // maps must outlive the lookup, which captures them by reference.
    std::map<std::string, Canvas> drawn;  // sprites turned into pictures on demand
    const PictureLookup lookup = [&](const std::string& name) -> const Canvas* {
        // A made picture wins over a hand-drawn sprite of the same name.
        if (const auto it = made.find(name); it != made.end()) return &it->second;
        if (!src.sprites.has(name)) return nullptr;
        // try_emplace keeps a canvas already stored, so a sprite asked for twice comes back at the
        // same address.
        return &drawn.try_emplace(name, src.sprites.canvas(name)).first->second;
    };
    const Canvas sheet = assemble_sheet(load_sheet_table(source + "/sheet.txt"), lookup);
    art.pictures.push_back(Picture{"GRAPHICS", sheet, 1});
    art.previews.push_back(Picture{"GRAPHICS-x2", sheet, 2});

    const Canvas village = render_village(source, screen, lookup);
    art.previews.push_back(Picture{"island-with-village", village, 1});

    // The help viewer's background and arrows.
    art.pictures.push_back(
        Picture{"BACKGRND", paint_viewer_background(load_layout(source + "/viewer.txt"), src.fonts, src.sprites), 1});
    art.pictures.push_back(Picture{"ARR", src.sprites.canvas("arrow_up_24"), 4});
    art.pictures.push_back(Picture{"ARR2", src.sprites.canvas("arrow_down_24"), 4});

    // Sample screens of the game, then the help pictures made from them, then
    // the viewer as it looks with a page and a picture.
    Composer composer(src.fonts, src.rules, [&](const std::string& name) -> const Canvas* {
        // The village needs its own test: it is stored among the previews, as island-with-village,
        // and picture_named searches only art.pictures.
        if (name == "village") return &village;
        // Finished pictures come before sprites, and the search runs at each call, so names pushed
        // after the composer was built are found too.
        if (const Canvas* p = picture_named(art, name)) return p;
        return lookup(name);
    });
    for (auto& [name, picture] : composer.compose_file(source + "/scenes.txt"))
        art.previews.push_back(Picture{"scene-" + name, picture, 1});
    for (auto& [name, picture] : composer.compose_file(source + "/help_pictures.txt")) {
        if (picture.width > kHelpPictureWidth || picture.height > kHelpPictureHeight)
            throw SourceError("the help picture " + name + " is larger than the viewer's picture panel");
        art.pictures.push_back(Picture{name, picture, 2});
    }
    // This file comes last because the help pictures are in art.pictures only after the loop
    // above, and a sample page can name them only from then on.
    for (auto& [name, picture] : composer.compose_file(source + "/viewer_sample.txt"))
        art.previews.push_back(Picture{"viewer-" + name, picture, 1});
    return art;
}
