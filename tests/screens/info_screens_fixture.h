// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status, advice and inspection screens tested on the real game: the
// data pack unpacked into a folder of the test's own and the game started on
// the headless backend, so the panels use the real sprite sheet, island and
// font. The backend keeps a copy of page 0 whenever a key or a mouse release
// reaches the kit (what the player saw at that moment, while a screen was
// open) and can write a screenshot then.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "colony/orders.h"
#include "colony/stages.h"
#include "kit/backend.h"
#include "kit/backends/forwarding_backend.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/panels.h"
#include "present/sprite_sheet.h"
#include "present/tile_grid.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace info_screens_test {

using Page = std::vector<std::uint8_t>;

inline Page copy_page(int page) {
    const std::uint8_t* p = kit_page_pixels(page);
    return {p, p + static_cast<std::size_t>(kScreenWidth) * kScreenHeight};
}

inline int at(const Page& page, int x, int y) {
    return page[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

class WatchingBackend final : public ForwardingBackend {
public:
    explicit WatchingBackend(HeadlessBackend& inner) : ForwardingBackend(inner) {}
    ~WatchingBackend() override { kit_forget_backend(*this); }
    WatchingBackend(const WatchingBackend&) = delete;
    WatchingBackend& operator=(const WatchingBackend&) = delete;

    // Page 0 as it was when each key reached the kit, in order.
    const std::vector<Page>& seen_at_keys() const { return at_keys_; }
    // Page 0 as it was at each mouse release.
    const std::vector<Page>& seen_at_releases() const { return at_releases_; }
    // The screen (pointer included) is written to this PNG at the next key.
    void shoot_at_next_key(std::string path) { shot_path_ = std::move(path); }

    bool next_event(KitEvent& event) override {
        if (!ForwardingBackend::next_event(event)) return false;
        if (event.type == KitEvent::Type::Key) {
            at_keys_.push_back(copy_page(0));
            if (!shot_path_.empty()) {
                EXPECT_TRUE(kit_save_png(shot_path_)) << shot_path_;
                shot_path_.clear();
            }
        }
        if (event.type == KitEvent::Type::MouseUp) at_releases_.push_back(copy_page(0));
        return true;
    }

private:
    std::vector<Page> at_keys_;
    std::vector<Page> at_releases_;
    std::string shot_path_;
};

// Does the page show the text with its top-left corner at (x, y) as the game
// draws it: the glyph pixels in the colour, their shadow one pixel right and
// down in black, and the rest of the text's box in the background colour?
inline testing::AssertionResult shows_text(const Page& page, std::string_view text, int x, int y, int colour,
                                           int background = panel_colour::kFace) {
    kit_draw_text(kModeNone, 1, 255, text, 0, 0);
    const int width = 8 * static_cast<int>(text.size());
    const int height = kit_font_height();
    std::vector<std::uint16_t> block(kit_block_bytes_needed(width, height) / 2 + 1);
    kit_last_text_bitmap(block);
    const auto* glyph_bytes = reinterpret_cast<const std::uint8_t*>(block.data()) + 4;
    auto glyph = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < width && j < height &&
               glyph_bytes[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(i)] != 255;
    };
    for (int j = 0; j <= height; ++j) {
        for (int i = 0; i <= width; ++i) {
            const int expected = glyph(i, j) ? colour : glyph(i - 1, j - 1) ? 0 : background;
            const int seen = at(page, x + i, y + j);
            if (seen != expected) {
                return testing::AssertionFailure() << '"' << text << "\" at (" << x << "," << y << "): pixel (" << x + i
                                                   << "," << y + j << ") is " << seen << ", not " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult shows_text_at_tile(const Page& page, std::string_view text, int column, int row,
                                                   int colour, int background = panel_colour::kFace) {
    return shows_text(page, text, tile_grid::tile_left(column), tile_grid::tile_top(row), colour, background);
}

// Is every pixel of the rectangle (inclusive) of the colour?
inline testing::AssertionResult only_colour(const Page& page, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (at(page, x, y) != colour) {
                return testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is " << at(page, x, y) << ", not " << colour;
            }
        }
    }
    return testing::AssertionSuccess();
}

// Does the page hold the sheet's rectangle at (x, y), every pixel as on the sheet?
inline testing::AssertionResult shows_sheet_block(const Page& page, const SheetRect& rect, int x, int y) {
    const std::uint8_t* sheet = kit_page_pixels(2);
    for (int j = 0; j < rect.height(); ++j) {
        for (int i = 0; i < rect.width(); ++i) {
            const int expected =
                sheet[static_cast<std::size_t>(rect.y1 + j) * kScreenWidth + static_cast<std::size_t>(rect.x1 + i)];
            if (at(page, x + i, y + j) != expected) {
                return testing::AssertionFailure() << "pixel (" << x + i << "," << y + j << ") is "
                                                   << at(page, x + i, y + j) << ", the sheet has " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

// Does the page show the sprite at the tile, its colour-15 pixels letting the
// background colour through?
inline testing::AssertionResult shows_sprite(const Page& page, int sprite, int column, int row,
                                             int background = panel_colour::kFace) {
    SheetRect rect{};
    if (!sprite_sheet_rect(sprite, rect)) return testing::AssertionFailure() << "no sprite " << sprite;
    const std::uint8_t* sheet = kit_page_pixels(2);
    const int x = tile_grid::tile_left(column);
    const int y = tile_grid::tile_top(row);
    for (int j = 0; j < rect.height(); ++j) {
        for (int i = 0; i < rect.width(); ++i) {
            const int on_sheet =
                sheet[static_cast<std::size_t>(rect.y1 + j) * kScreenWidth + static_cast<std::size_t>(rect.x1 + i)];
            const int expected = on_sheet == 15 ? background : on_sheet;
            if (at(page, x + i, y + j) != expected) {
                return testing::AssertionFailure() << "sprite " << sprite << ": pixel (" << x + i << "," << y + j
                                                   << ") is " << at(page, x + i, y + j) << ", not " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

// A small village on open land in the middle of the island.
inline void build_village(ColonyState& state) {
    for (int r = 4; r <= 9; ++r) {
        for (int c = 14; c <= 24; ++c) state.map_rows.set(c, r, map_letter::kOpenLand);
    }
    auto place = [&](BuildingKind kind, int col, int row, int stage, int occupants) {
        mark_building_tiles(state.map_rows, kind, col, row);
        const int slot = used_building_slots(state) + 1;
        state.buildings[static_cast<std::size_t>(slot)] = Building{
            kind, static_cast<std::int16_t>(col),      static_cast<std::int16_t>(row), static_cast<std::int16_t>(stage),
            4,    static_cast<std::int16_t>(occupants)};
    };
    place(BuildingKind::House, 15, 6, kCompleteStage, 3);  // slot 2: the Plant's left neighbour
    place(BuildingKind::Plant, 16, 6, 3, 0);               // slot 3, tiles (16, 6) and (17, 6)
    place(BuildingKind::Temple, 20, 6, 2, 0);              // slot 4, tiles (20..21, 6..7)
    place(BuildingKind::Fountain, 15, 9, kCompleteStage, 0);
    place(BuildingKind::Well, 17, 9, kCompleteStage, 0);
    place(BuildingKind::TownCenter, 22, 8, kCompleteStage, 0);
    // A young Plum tree and a full-grown Apple tree with four birds.
    state.map_rows.set(14, 8, map_letter::kTree);
    state.trees[5] = FruitTree{TreeKind::Plum, 14, 8, 2, 40, 0};
    state.map_rows.set(19, 9, map_letter::kTree);
    state.trees[6] = FruitTree{TreeKind::Apple, 19, 9, kFullGrownStage, 80, 4};
    // Map letters with nothing behind them: a House digit, a tree, a digit of no kind.
    state.map_rows.set(24, 4, '3');
    state.map_rows.set(24, 5, map_letter::kTree);
    state.map_rows.set(24, 6, '9');
}

class InfoScreenTest : public testing::Test {
protected:
    explicit InfoScreenTest(const char* tag) : folder(tag) {}

    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(watcher);
        ASSERT_EQ(start_game(game), 0);
        std::filesystem::create_directories(OSTMERE_SCREENSHOT_DIR);
    }

    static std::string screenshot(const char* name) { return std::string(OSTMERE_SCREENSHOT_DIR) + "/" + name; }

    // Page 0 as the player saw it when the last key arrived.
    const Page& seen_at_last_key() const { return watcher.seen_at_keys().back(); }

    // A time a little ahead, for scripting input after what was scripted before.
    double soon(double seconds) const { return backend.now() + seconds; }

    ScratchGameFolder folder;
    HeadlessBackend backend;
    WatchingBackend watcher{backend};
    Game game;
};

}  // namespace info_screens_test
