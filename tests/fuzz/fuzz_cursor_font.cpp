// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the cursor and font loaders. The bytes are written as
// a cursor file and as a font file in a scratch folder and loaded as the
// programs load them; whatever is installed is then drawn (the pointer over
// the page, every character in the font), and a refused file keeps what was
// installed before.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/backend.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/cursor_font.h"
#include "tests/fuzz/quiet_stderr.h"

namespace {

struct Scratch {
    HeadlessBackend backend;
    std::string folder;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostmere-fuzz-cursor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        kit_use_backend(backend);
        kit_mode_640();
        kit_mouse_start();
        kit_mouse_show();
    }
    ~Scratch() { std::filesystem::remove_all(folder); }
};

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string cursor = scratch.folder + "/FEMALE.QXM";
    const std::string font = scratch.folder + "/BOLD.FNT";
    write_file(cursor, data, size);
    write_file(font, data, size);

    bool cursor_taken = false, font_taken = false;
    {
        const QuietStderr quiet;
        cursor_taken = load_cursor(cursor);
        font_taken = load_help_font(font);
    }
    if (cursor_taken != (size >= kCursorFileBytes && data[0] < 16 && data[1] < 24)) __builtin_trap();
    scratch.backend.move_mouse(scratch.backend.now(), size % 640, size % 480);
    kit_mouse_status();
    kit_wait_retrace(1);

    if (font_taken != (size >= kFontFileBytes)) __builtin_trap();
    std::string every_code(255, ' ');
    for (std::size_t c = 1; c < 256; ++c) every_code[c - 1] = static_cast<char>(c);
    kit_draw_text(kModeSet, 15, 0, every_code, 0, 0);
    return 0;
}
