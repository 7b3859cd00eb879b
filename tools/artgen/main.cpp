// SPDX-License-Identifier: GPL-3.0-or-later
// artgen: renders the game's pictures from the readable sources in
// assets/art/ into the working files the data pack carries, and writes PNG
// previews of them for people to look at.
//
//   artgen SOURCE_FOLDER OUTPUT_FOLDER PREVIEW_FOLDER FONT_FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/artgen/art_set.h"
#include "tools/artgen/png_preview.h"
#include "tools/artgen/text_source.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw SourceError("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: artgen SOURCE_FOLDER OUTPUT_FOLDER PREVIEW_FOLDER FONT_FOLDER\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    const std::string preview = argv[3];
    try {
        std::filesystem::create_directories(output);
        std::filesystem::create_directories(preview);
        const ArtSet art = render_art(source, argv[4]);
        write_text(output + "/OSTMERE.MAP", art.map_text);
        for (const Picture& picture : art.pictures) {
            if (!write_pcx(output + "/" + picture.file + ".PCX", picture.canvas.width, picture.canvas.height,
                           picture.canvas.pixels))
                throw SourceError("cannot write " + picture.file + ".PCX");
            if (!write_png_preview(preview + "/" + picture.file + ".png", picture.canvas, picture.scale))
                throw SourceError("cannot write the preview of " + picture.file);
        }
        for (const Picture& extra : art.previews)
            if (!write_png_preview(preview + "/" + extra.file + ".png", extra.canvas, extra.scale))
                throw SourceError("cannot write the preview " + extra.file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
