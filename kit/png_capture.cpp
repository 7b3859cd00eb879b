// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots as 8-bit palette PNGs in the VGA default palette.
#include <png.h>

#include <array>
#include <cstring>

#include "kit/frame.h"
#include "kit/kit_state.h"
#include "kit/vga_palette.h"

using namespace kit_detail;

namespace {

bool write_png(const std::string& path, const std::uint8_t* pixels) {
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
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels, kScreenWidth, colour_map.data());
    png_image_free(&image);
    return ok != 0;
}

}  // namespace

bool kit_save_png(const std::string& path) {
    KitState& s = kit_state();
    kit_compose_frame(s.frame);
    return write_png(path, s.frame.data());
}

bool kit_save_page_png(int page, const std::string& path) {
    if (page < 0 || page >= kPageCount) return false;
    return write_png(path, kit_state().page(page));
}
