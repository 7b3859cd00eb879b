#include "tools/artgen/psf_font.h"

#include <zlib.h>

#include <array>

#include "tools/artgen/text_source.h"

namespace {

std::vector<std::uint8_t> read_gzip(const std::string& path) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) throw SourceError("cannot open font " + path);
    std::vector<std::uint8_t> data;
    std::array<std::uint8_t, 8192> chunk{};
    for (;;) {
        const int n = gzread(in, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            gzclose(in);
            throw SourceError("cannot read font " + path);
        }
        if (n == 0) break;
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    gzclose(in);
    return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence of the PSF2 table; returns bytes used.
std::size_t utf8_decode(const std::vector<std::uint8_t>& d, std::size_t at, char32_t& out) {
    const std::uint8_t b = d[at];
    int extra = 0;
    if (b < 0x80) { out = b; return 1; }
    if ((b & 0xE0) == 0xC0) { out = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { out = b & 0x0F; extra = 2; }
    else { out = b & 0x07; extra = 3; }
    for (int k = 1; k <= extra && at + static_cast<std::size_t>(k) < d.size(); ++k)
        out = (out << 6) | (d[at + static_cast<std::size_t>(k)] & 0x3F);
    return static_cast<std::size_t>(extra) + 1;
}

}  // namespace

PsfFont PsfFont::load(const std::string& path) {
    const std::vector<std::uint8_t> d = read_gzip(path);
    PsfFont font;
    std::size_t glyph_count = 0;
    std::size_t header = 0;
    bool has_table = false;
    bool psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        glyph_count = (d[2] & 1) ? 512 : 256;
        has_table = (d[2] & 2) != 0;
        font.width_ = 8;
        font.height_ = d[3];
        font.bytes_per_row_ = 1;
        font.glyph_bytes_ = d[3];
        header = 4;
    } else if (d.size() >= 32 && le32(d, 0) == 0x864ab572u) {
        psf2 = true;
        header = le32(d, 8);
        has_table = (le32(d, 12) & 1) != 0;
        glyph_count = le32(d, 16);
        font.glyph_bytes_ = static_cast<int>(le32(d, 20));
        font.height_ = static_cast<int>(le32(d, 24));
        font.width_ = static_cast<int>(le32(d, 28));
        font.bytes_per_row_ = (font.width_ + 7) / 8;
    } else {
        throw SourceError("not a PSF font: " + path);
    }
    const std::size_t glyph_end = header + glyph_count * static_cast<std::size_t>(font.glyph_bytes_);
    if (d.size() < glyph_end || font.height_ <= 0 || font.width_ <= 0) throw SourceError("short font " + path);
    font.glyphs_.assign(d.begin() + static_cast<std::ptrdiff_t>(header), d.begin() + static_cast<std::ptrdiff_t>(glyph_end));

    if (has_table) {
        std::size_t at = glyph_end;
        for (std::size_t g = 0; g < glyph_count && at < d.size(); ++g) {
            bool in_sequence = false;
            if (!psf2) {
                while (at + 1 < d.size()) {
                    const char32_t u = static_cast<char32_t>(d[at] | d[at + 1] << 8);
                    at += 2;
                    if (u == 0xFFFF) break;
                    if (u == 0xFFFE) in_sequence = true;
                    if (!in_sequence && !font.unicode_.count(u)) font.unicode_[u] = static_cast<int>(g);
                }
            } else {
                while (at < d.size()) {
                    if (d[at] == 0xFF) { ++at; break; }
                    if (d[at] == 0xFE) { in_sequence = true; ++at; continue; }
                    char32_t u = 0;
                    at += utf8_decode(d, at, u);
                    if (!in_sequence && !font.unicode_.count(u)) font.unicode_[u] = static_cast<int>(g);
                }
            }
        }
    }
    return font;
}

int PsfFont::glyph_of(char32_t ch) const {
    const auto it = unicode_.find(ch);
    if (it != unicode_.end()) return it->second;
    const std::size_t count = glyphs_.size() / static_cast<std::size_t>(glyph_bytes_);
    return ch < count ? static_cast<int>(ch) : 0;
}

bool PsfFont::pixel(char32_t ch, int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::size_t at = static_cast<std::size_t>(glyph_of(ch)) * static_cast<std::size_t>(glyph_bytes_) +
                           static_cast<std::size_t>(y * bytes_per_row_ + x / 8);
    return (glyphs_[at] >> (7 - x % 8)) & 1;
}

void PsfFont::ink_columns(int glyph, int& first, int& last) const {
    first = width_;
    last = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::size_t at = static_cast<std::size_t>(glyph) * static_cast<std::size_t>(glyph_bytes_) +
                                   static_cast<std::size_t>(y * bytes_per_row_ + x / 8);
            if ((glyphs_[at] >> (7 - x % 8)) & 1) {
                if (x < first) first = x;
                if (x > last) last = x;
            }
        }
}

int PsfFont::measure(std::string_view text, int gap, int space) const {
    int w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') { w += space; continue; }
        int first = 0, last = 0;
        ink_columns(glyph_of(static_cast<unsigned char>(c)), first, last);
        if (last < first) { w += space; continue; }
        w += last - first + 1;
        if (i + 1 < text.size()) w += gap;
    }
    return w;
}

int PsfFont::draw(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour, int gap,
                  int space) const {
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') { pen += space; continue; }
        const char32_t ch = static_cast<unsigned char>(c);
        int first = 0, last = 0;
        ink_columns(glyph_of(ch), first, last);
        if (last < first) { pen += space; continue; }
        for (int gy = 0; gy < height_; ++gy)
            for (int gx = first; gx <= last; ++gx)
                if (pixel(ch, gx, gy)) canvas.set(pen + gx - first, y + gy, colour);
        pen += last - first + 1;
        if (i + 1 < text.size()) pen += gap;
    }
    return pen - x;
}

void PsfFont::draw_fixed(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour) const {
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int gy = 0; gy < height_; ++gy)
            for (int gx = 0; gx < width_; ++gx)
                if (pixel(static_cast<unsigned char>(text[i]), gx, gy))
                    canvas.set(x + static_cast<int>(i) * width_ + gx, y + gy, colour);
}

int PsfFont::cap_top() const {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (pixel(U'H', x, y)) return y;
    return 0;
}

int PsfFont::baseline() const {
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = 0; x < width_; ++x)
            if (pixel(U'H', x, y)) return y;
    return height_ - 1;
}
