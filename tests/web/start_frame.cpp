// SPDX-License-Identifier: GPL-3.0-or-later
// web_start_frame <data pack> <out.rgb>
//
// The desktop game's first picture, for the browser test to hold the page's
// canvas against: the game started on the headless backend in a fresh
// folder holding only the pack, its frame (page 0 with the pointer) written as
// 640x480 RGB bytes in the default palette, and the game shut down again.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/backends/headless_backend.h"
#include "kit/frame.h"
#include "kit/kit.h"
#include "kit/vga_palette.h"
#include "lifecycle/datapack/data_pack.h"
#include "shell/game_run.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_start_frame <data pack> <out.rgb>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path pack = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    const fs::path folder = fs::temp_directory_path() / ("ostmere-start-frame-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(pack, folder / kDataPackFile, fs::copy_options::overwrite_existing);
    fs::current_path(folder);

    HeadlessBackend backend;
    kit_use_backend(backend);
    Game game;
    const int started = start_game(game);
    std::array<std::uint8_t, kKitFrameBytes> frame{};
    kit_compose_frame(frame);
    const int ended = started == 0 ? shut_down() : started;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    if (started != 0) {
        std::fprintf(stderr, "web_start_frame: the game did not start\n");
        return 1;
    }
    std::ofstream rgb(out, std::ios::binary);
    for (const std::uint8_t index : frame) {
        const VgaColour c = kVgaPalette[index];
        const char pixel[3] = {static_cast<char>(dac_to_8bit(c.r)), static_cast<char>(dac_to_8bit(c.g)),
                               static_cast<char>(dac_to_8bit(c.b))};
        rgb.write(pixel, 3);
    }
    return rgb && ended == 0 ? 0 : 1;
}
