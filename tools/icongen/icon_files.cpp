#include "tools/icongen/icon_files.h"

#include <png.h>

#include <cstdio>

const char* const kWindowIconPreamble =
    "// Made by icongen from the game's pixel art; do not edit.\n"
    "#include \"assets/icons/window_icons.h\"\n\n#include <array>\n#include <cstdint>\n\n";

bool write_rgba_png(const std::string& path, const RgbaImage& image) {
    if (image.width < 1 || image.height < 1) return false;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.rgba[static_cast<std::size_t>(y * image.width * 4)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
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
