// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/icongen/icon_files.h"

#include <algorithm>

#include "tools/artgen/png_preview.h"

const char* const kWindowIconPreamble =
    "// Made by icongen from the game's pixel art; do not edit.\n"
    "#include \"assets/icons/window_icons.h\"\n\n#include <array>\n#include <cstdint>\n\n";

bool write_rgba_png(const std::string& path, const RgbaImage& image) {
    const auto row_bytes = static_cast<std::size_t>(image.width) * 4;
    return write_png_rows(path, image.width, image.height, PngPixels::Rgba, [&](int y, std::vector<std::uint8_t>& row) {
        const auto first = image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row_bytes);
        std::copy(first, first + static_cast<std::ptrdiff_t>(row_bytes), row.begin());
    });
}

std::string window_icon_source(std::string_view function, const RgbaImage& image) {
    const std::string pixels = std::string(function) + "_pixels";
    std::string text = "namespace {\n\nconstexpr std::array<std::uint32_t, " +
                       std::to_string(image.width * image.height) + "> " + pixels + "{\n";
    char word[16];
    for (int i = 0; i < image.width * image.height; ++i) {
        const std::uint8_t* px = &image.rgba[static_cast<std::size_t>(i * 4)];
        const unsigned argb = (unsigned{px[3]} << 24) | (unsigned{px[0]} << 16) | (unsigned{px[1]} << 8) | px[2];
        std::snprintf(word, sizeof word, "0x%08xu,", argb);
        text += word;
        text += (i % 8 == 7) ? "\n" : " ";
    }
    text += "};\n\n}  // namespace\n\n";
    text += "WindowIcon " + std::string(function) + "() { return WindowIcon{" + std::to_string(image.width) + ", " +
            std::to_string(image.height) + ", " + pixels + "}; }\n\n";
    return text;
}
