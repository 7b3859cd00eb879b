// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence of the game program, in its order.
#include <span>
#include <string>
#include <string_view>

#include "colony/founders.h"
#include "colony/island_map.h"
#include "files/outside_text.h"
#include "kit/kit.h"
#include "lifecycle/check_report.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/end_signals.h"
#include "lifecycle/datapack/folder_claim.h"
#include "present/cursor_font.h"
#include "present/map_redraw.h"
#include "present/sprites.h"
#include "present/tile_grid.h"
#include "shell/game_run.h"
#include "shell/hardware_check.h"

namespace {

constexpr const char* kCursorFile = "FEMALE.QXM";
constexpr const char* kScreenPicture = "SCREEN.PCX";
constexpr const char* kSpriteSheetPicture = "GRAPHICS.PCX";
constexpr HardwareRequirements kGameRequirements{640, 1024, 386, 2, 0};
// The bottom strip below the pointer's range is the walker's lane.
constexpr int kPointerBottom = 459;

constexpr std::string_view kBoxTitle = "Ostmere";

// On the text console as ever; started from a launcher, in a message box too.
int fail_in_text_mode(const std::string& message) {
    report_where_seen(kBoxTitle, std::span<const std::string>(&message, 1));
    return 1;
}

}  // namespace

int start_game(Game& game) {
    set_new_game_values(game.state);

    const DataPackResult pack = claim_folder_and_unpack(kDataPackFile);
    if (!pack.ok) return fail_in_text_mode("Ostmere cannot start: " + printable(pack.message));

    const std::string map_error = read_island_map(kIslandMapFile, game.state.map_rows);
    if (!map_error.empty()) {
        return fail_in_text_mode(std::string("Ostmere cannot start: the island map ") + kIslandMapFile +
                                 " cannot be used: " + printable(map_error) + ".");
    }
    place_builtin_records(game.state);

    game.state.women_count = 20;
    game.life.walker = Walker{};
    game.state.speed = 30;

    if (!check_hardware(kGameRequirements)) return 1;
    // The window layer now turns an end signal into an orderly quit.
    forward_end_signals();
    kit_mouse_range(0, 0, kScreenWidth - 1, kPointerBottom);

    // Every new game gets different founders.
    game.random.seed_from_clock(kit_clock());
    generate_population(game.state, game.random);

    kit_mouse_hide();
    load_cursor(kCursorFile);

    load_picture(game.draw, kScreenPicture);
    kit_set_active_page(1);
    load_picture(game.draw, kScreenPicture);
    kit_set_active_page(2);
    load_picture(game.draw, kSpriteSheetPicture);
    kit_set_active_page(0);

    draw_week_label(game.draw, game.state);
    // The bounds are the tile under the bottom-right pixel of the screen.
    redraw_map_objects(game.draw, game.state, 1, 1, tile_grid::column_at(kScreenWidth - 1),
                       tile_grid::row_at(kScreenHeight - 1));
    kit_mouse_show();

    game.random.seed_from_clock(kit_clock());
    game.week_clock.restart(kit_monotonic_clock(), game.state.speed);
    return 0;
}
