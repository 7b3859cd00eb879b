// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots as 8-bit palette PNGs in the VGA default palette.
#include <png.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "files/file_writing.h"
#include "kit/frame.h"
#include "kit/kit_state.h"
#include "kit/vga_palette.h"

using namespace kit_detail;

namespace {

// Saves the composed frame or a single stored page through libpng's simplified API. kit_write_png
// composes into the shared state's frame and then encodes that buffer, while kit_save_page_png
// encodes a page directly. Both end in write_png, where an empty string means success; the two
// bool functions test for just that.
constexpr unsigned kPictureMode = 0644;

std::string write_png(const std::string& path, const std::uint8_t* pixels) {
    std::array<png_byte, 256 * 3> colour_map{};
    for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
        colour_map[i * 3] = dac_to_8bit(kVgaPalette[i].r);
        colour_map[i * 3 + 1] = dac_to_8bit(kVgaPalette[i].g);
        colour_map[i * 3 + 2] = dac_to_8bit(kVgaPalette[i].b);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    // Made in memory first, then written whole through the one writer (never into a FIFO or over a link's file).
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed. The second call must pass the same
    // picture arguments for that size to hold, and it is skipped when the first one failed.
    bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, pixels, kScreenWidth, colour_map.data()) != 0;
    std::string bytes(ok ? size : 0, '\0');
    ok = ok && png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, kScreenWidth, colour_map.data()) != 0;
    png_image_free(&image);
    if (!ok) return "the picture could not be made";
    // Cut to the size the second call reported, so no filler bytes reach the file.
    return replace_file(path, std::string_view(bytes).substr(0, size), kPictureMode);
}

}  // namespace

std::string kit_write_png(const std::string& path) {
    KitState& s = kit_state();
    kit_compose_frame(s.frame);
    return write_png(path, s.frame.data());
}

bool kit_save_png(const std::string& path) { return kit_write_png(path).empty(); }

bool kit_save_page_png(int page, const std::string& path) {
    // Checked before the page is looked up, so a bad number returns false and no file is written.
    if (page < 0 || page >= kPageCount) return false;
    return write_png(path, kit_state().page(page)).empty();
}
