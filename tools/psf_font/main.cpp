// SPDX-License-Identifier: GPL-3.0-or-later
// psf_font: turns a console font (PSF1, gzip-compressed or not) into the
// game's glyph layout, 256 glyphs by character code, 16 row bytes each.
//
//   psf_font --raw <in.psf.gz> <out.fnt>           the 4096-byte font file
//   psf_font --cpp <in.psf.gz> <out.cpp> <symbol>  a C++ table for the kit:
//       const std::array<std::uint8_t, 4096> <symbol>;  const int <symbol>Rows;
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/psf_font/psf_font.h"

namespace {

// Checks the arguments, then runs one chain: read the file, parse it, lay the glyphs out by code,
// and write the table either as plain bytes or as C++ source. Both forms share everything up to
// the table and differ only in the last step. Wrong arguments end with status 2, and a font that
// cannot be read or a failed write with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: psf_font --raw <in.psf.gz> <out.fnt>\n"
                 "       psf_font --cpp <in.psf.gz> <out.cpp> <symbol>\n");
    return 2;
}

// The name is pasted into the generated source as it stands, so only ASCII letters, digits and
// underscores pass, with no digit in front: font_8 is accepted, 8font is not.
bool valid_symbol(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string cpp_source(const psf::GlyphTable& table, int height, const std::string& from, const std::string& symbol) {
    std::ostringstream out;
    // The extern declarations come before the definitions because a const at namespace scope is
    // otherwise local to its source file and could not be linked from another.
    out << "// Made by psf_font from " << from << " at build time; not kept in the sources.\n"
        << "#include <array>\n#include <cstdint>\n\n"
        << "extern const std::array<std::uint8_t, 4096> " << symbol << ";\n"
        << "extern const int " << symbol << "Rows;\n\n"
        << "const int " << symbol << "Rows = " << height << ";\n\n"
        << "const std::array<std::uint8_t, 4096> " << symbol << " = {{\n";
    for (int glyph = 0; glyph < psf::kGlyphs; ++glyph) {
        out << "   ";
        for (int row = 0; row < psf::kRowsPerSlot; ++row) {
            // Without the cast to int the stream would print the byte as a character, not as a
            // number.
            out << " " << static_cast<int>(table[static_cast<std::size_t>(glyph * psf::kRowsPerSlot + row)]) << ",";
        }
        out << "  // " << glyph << "\n";
    }
    out << "}};\n";
    return out.str();
}

// A failed open leaves the stream in a failed state, the write then does nothing, and the result
// is false, so one check at the end covers both.
bool write_file(const std::string& path, const char* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view what = argv[1];
    // The exact counts guarantee that the arguments read below exist.
    const bool raw = what == "--raw" && argc == 4;
    const bool cpp = what == "--cpp" && argc == 5;
    if (!raw && !cpp) return usage();
    const std::string in = argv[2];
    const std::string out = argv[3];
    // Only the --cpp form has a fifth argument, so the form is tested before argv[4] is touched.
    if (cpp && !valid_symbol(argv[4])) {
        std::fprintf(stderr, "psf_font: %s is not a C++ name\n", argv[4]);
        return 2;
    }

    std::string error;
    const auto bytes = psf::read_gz_file(in, error);
    // Parsing is skipped when reading failed, so the message still tells of the step that went
    // wrong.
    const auto font = bytes ? psf::parse_psf1(*bytes, error) : std::nullopt;
    if (!font) {
        std::fprintf(stderr, "psf_font: %s: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    const psf::GlyphTable table = psf::map_to_codes(*font);

    bool written = false;
    if (raw) {
        written = write_file(out, reinterpret_cast<const char*>(table.data()), table.size());
    } else {
        // The parser has limited the height to 16, so the Rows constant never exceeds the rows of
        // a slot.
        const std::string source = cpp_source(table, font->height, in, argv[4]);
        written = write_file(out, source.data(), source.size());
    }
    if (!written) {
        std::fprintf(stderr, "psf_font: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
