// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's screen on the headless backend in a folder of its own, for
// tests that write their own small help texts and pictures:
//   page 2 (the clean background) a pattern whose colour changes every
//     8 pixels across and 4 down (never 15, 38, 84 or 90), page 0 a copy of it;
//   the six fixed buttons defined and drawn, the arrows two known pictures.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "helpview/help_buttons.h"
#include "helpview/help_page.h"
#include "helpview/viewer_layout.h"
#include "helpview/viewer_state.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace viewer_test {

using viewer_layout::Box;

// A folder of its own, made the current folder for the test's length.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() / ("kestrin-" + tag + "-" + std::to_string(::getpid()))) {
        old_dir_ = std::filesystem::current_path();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};

// Lines written with CR LF ends; with_end adds the end line "##END" and a
// line after it that must never be read.
inline void write_help_text(const std::string& file, const std::vector<std::string>& lines, bool with_end = true) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    if (with_end)
        out << "##END\r\n"
            << "AFTER THE END\r\n";
}

// Lines "Line 1", "Line 2", ...
inline std::vector<std::string> numbered_lines(int count, const std::string& word = "Line") {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(word + " " + std::to_string(i));
    return lines;
}

// A picture of one colour.
inline void write_plain_picture(const std::string& file, int width, int height, std::uint8_t colour) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), colour);
    ASSERT_TRUE(write_pcx(file, width, height, pixels));
}

constexpr int pattern_colour(int x, int y) { return 100 + (x / 8 + 3 * (y / 4)) % 50; }

inline int pixel(int page, int x, int y) { return kit_page_pixels(page)[y * kScreenWidth + x]; }

inline int count_colour(int page, const Box& box, int colour) {
    int n = 0;
    for (int y = box.y1; y <= box.y2; ++y) {
        for (int x = box.x1; x <= box.x2; ++x) n += pixel(page, x, y) == colour;
    }
    return n;
}

inline std::vector<std::uint8_t> region(int page, const Box& box) {
    std::vector<std::uint8_t> pixels;
    for (int y = box.y1; y <= box.y2; ++y) {
        for (int x = box.x1; x <= box.x2; ++x) pixels.push_back(static_cast<std::uint8_t>(pixel(page, x, y)));
    }
    return pixels;
}

// The cell area of text row r up to the row below it (which covers its last line).
inline Box row_box(int row, int x2 = 610) {
    const int y = viewer_layout::kRowTop + viewer_layout::kRowSpacing * row;
    return Box{viewer_layout::kRowX, y, x2, y + viewer_layout::kRowSpacing - 1};
}

inline constexpr int kArrowUpColour = 40;
inline constexpr int kArrowDownColour = 41;

class ViewerScreen : public testing::Test {
protected:
    void SetUp() override {
        kit_use_backend(backend);
        for (int page : {2, 0}) {
            kit_set_active_page(page);
            for (int y = 0; y < kScreenHeight; ++y) {
                for (int x = 0; x < kScreenWidth; x += 8) kit_fill_box(kModeSet, pattern_colour(x, y), x, y, x + 7, y);
            }
        }
        // Arrows: a 24x24 square of their colour with a transparent corner,
        // made on the scratch page.
        kit_set_active_page(1);
        for (auto [image, colour] : {std::pair{&viewer->arrow_up_image, kArrowUpColour},
                                     std::pair{&viewer->arrow_down_image, kArrowDownColour}}) {
            kit_fill_box(kModeSet, colour, 0, 0, 23, 23);
            kit_fill_box(kModeSet, 15, 0, 0, 3, 3);
            kit_block_get(0, 0, 23, 23, *image);
        }
        kit_set_active_page(0);
        for (const auto& b : viewer_layout::kButtons) {
            define_button(*viewer, b.index, b.x, b.y, b.width, b.height, b.label, b.hot_key);
        }
        kit_mouse_show();
    }

    HeadlessBackend backend;
    ScratchFolder folder{"screen"};
    std::unique_ptr<ViewerState> viewer = std::make_unique<ViewerState>();
};

}  // namespace viewer_test
