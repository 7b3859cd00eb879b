// SPDX-License-Identifier: GPL-3.0-or-later
// icongen: renders the programs' icons from the game's pixel art: the PNG
// files of the hicolor icon theme, and the window icons the programs carry.
//
//   icongen SPRITE_FOLDER OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/hicolor/<n>x<n>/apps/<name>.png for every size and
// OUTPUT_FOLDER/window_icons.cpp.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artgen/sprite_library.h"
#include "tools/artgen/text_source.h"
#include "tools/icongen/icon_files.h"
#include "tools/icongen/icon_table.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen SPRITE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string output = argv[2];
    try {
        SpriteLibrary sprites;
        sprites.load_folder(argv[1]);
        std::string code = kWindowIconPreamble;
        for (const IconSource& icon : kIcons) {
            const GridSprite& sprite = sprites.grid(std::string(icon.sprite));
            for (const int size : kThemeSizes) {
                const std::string size_name = std::to_string(size) + "x" + std::to_string(size);
                const std::string folder = output + "/hicolor/" + size_name + "/apps";
                std::filesystem::create_directories(folder);
                const std::string path = folder + "/" + std::string(icon.name) + ".png";
                if (!write_rgba_png(path, render_icon(sprite, icon.cleared, size)))
                    throw SourceError("cannot write " + path);
            }
            code += window_icon_source(std::string(icon.name) + "_window_icon",
                                       render_icon(sprite, icon.cleared, kWindowIconSize));
        }
        // Only replaced when it changes, so the programs are not relinked for nothing.
        const std::string code_path = output + "/window_icons.cpp";
        if (!std::filesystem::exists(code_path) || read_whole_file(code_path) != code) {
            std::ofstream out(code_path, std::ios::binary | std::ios::trunc);
            out << code;
            if (!out) throw SourceError("cannot write " + code_path);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
