// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the current font: rendering into the kept text bitmap, drawing it,
// handing it out, and installing fonts.
#include <algorithm>
#include <cstring>

#include "kit/block_format.h"
#include "kit/builtin_font.h"
#include "kit/kit_state.h"
#include "kit/raster.h"

using namespace kit_detail;

namespace kit_detail {

// Glyphs sit in one flat table of kGlyphSlotRows bytes per character code, one byte per pixel row,
// and both font installers fill that table and set the height with it. Drawing expands the current
// font into colour bytes in the text bitmap held by the shared KitState. That bitmap outlives the
// call, so a later request for it gets the latest non-empty text in the font it was drawn with,
// even after a font change.
void install_builtin_font(Font& font) {
    // The table is made from an 8x14 console font; its own row count is what it holds.
    font.height = std::clamp(kBuiltinFontGlyphsRows, 1, kGlyphSlotRows);
    std::copy(kBuiltinFontGlyphs.begin(), kBuiltinFontGlyphs.end(), font.rows.begin());
}

}  // namespace kit_detail

namespace {

void render(TextBitmap& out, const Font& font, std::string_view text, std::uint8_t fg, std::uint8_t bg) {
    const int chars = static_cast<int>(std::min<std::size_t>(text.size(), kMaxTextChars));
    out.width = chars * kGlyphWidth;
    out.height = font.height;
    for (int c = 0; c < chars; ++c) {
        // Through unsigned char, codes above 127 index forward into the table, not before its
        // start.
        const auto code = static_cast<unsigned char>(text[static_cast<std::size_t>(c)]);
        const std::uint8_t* glyph = font.rows.data() + static_cast<std::size_t>(code) * kGlyphSlotRows;
        for (int row = 0; row < font.height; ++row) {
            // Rows are packed at the text's own width: with 8-pixel glyphs and five characters,
            // character 2 starts row 1 at 40 + 16 = 56.
            std::uint8_t* cell = out.pixels.data() +
                                 static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width) +
                                 static_cast<std::size_t>(c) * kGlyphWidth;
            const std::uint8_t bits = glyph[row];
            // The high bit is the leftmost pixel; background is written too, so nothing of an
            // earlier text shows through.
            for (int bit = 0; bit < kGlyphWidth; ++bit) cell[bit] = (bits & (0x80 >> bit)) != 0 ? fg : bg;
        }
    }
}

}  // namespace

void kit_draw_text(int mode, int fg, int bg, std::string_view text, int x, int y) {
    if (text.empty()) return;  // renders nothing: the last bitmap stays
    KitState& s = kit_state();
    render(s.text, s.font, text, static_cast<std::uint8_t>(fg & 0xFF), static_cast<std::uint8_t>(bg & 0xFF));
    // Other modes still replace the kept bitmap, but leave the page alone.
    if (mode != kModeSet) return;
    put_pixels(s.drawing_page(), x, y, s.text.width, s.text.height, s.text.pixels.data(), s.text.width, kOpaque);
}

void kit_last_text_bitmap(KitBuffer buffer) {
    const TextBitmap& t = kit_state().text;
    std::uint8_t* out = begin_block(buffer, t.width, t.height);
    if (out == nullptr) return;
    std::memcpy(out, t.pixels.data(), static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
}

bool kit_set_font(std::span<const std::uint8_t> definition) {
    // The size is checked before the two header bytes are read, and a refused definition leaves
    // the current font untouched.
    if (definition.size() != kFontDefinitionBytes) return false;
    if (definition[0] != kGlyphWidth || definition[1] != kLoadedFontHeight) return false;
    Font& font = kit_state().font;
    font.height = kLoadedFontHeight;
    std::copy(definition.begin() + 2, definition.end(), font.rows.begin());
    return true;
}

int kit_font_height() { return kit_state().font.height; }
