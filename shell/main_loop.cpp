// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the game's main loop, the shut-down and the whole run.
#include <array>
#include <cstdlib>
#include <string>

#include "colony/colony_hash.h"
#include "colony/weekly_turn.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/folder_claim.h"
#include "present/game_turn_view.h"
#include "present/map_life.h"
#include "present/panels.h"
#include "present/pointer_input.h"
#include "present/tile_grid.h"
#include "screens/screens.h"
#include "shell/game_run.h"

namespace {

enum class MenuAction { Roster, Status, Construction, Advice, Quit };

struct MenuButton {
    int top;
    int bottom;
    MenuAction action;
};

// The five 80x28 menu buttons at x 10..89, in the order they are tested
// (on screen from the top: construction, roster, status, advice, quit).
constexpr int kMenuLeft = 10;
constexpr int kMenuRight = 89;
constexpr std::array<MenuButton, 5> kMenuButtons = {{
    {61, 88, MenuAction::Roster},
    {89, 116, MenuAction::Status},
    {33, 60, MenuAction::Construction},
    {117, 144, MenuAction::Advice},
    {145, 172, MenuAction::Quit},
}};

constexpr int kRetracesPerPass = 10;

void open_screen(Game& game, MenuAction action) {
    ScreenContext context = game.screen_context();
    switch (action) {
    case MenuAction::Roster: roster_screen(context); break;
    case MenuAction::Status: status_screen(context); break;
    case MenuAction::Construction: construction_screen(context); break;
    case MenuAction::Advice: advice_screen(context); break;
    case MenuAction::Quit: break;
    }
}

// F (no screen reads it) turns fast forward on and off: the week and the
// retrace wait shrink together, so the colony plays the same weeks sooner.
bool is_fast_forward_key(const std::string& key) { return key == "f" || key == "F"; }

void toggle_fast_forward(Game& game) {
    const int times = game.week_clock.times() == 1 ? kFastForwardTimes : 1;
    game.week_clock.set_times(kit_monotonic_clock(), times);
    kit_set_fast_forward(times);
}

// Window closed from any screen: the same orderly end as Escape, nothing saved.
void end_on_window_close() { std::exit(shut_down()); }

}  // namespace

PassOutcome main_loop_pass(Game& game) {
    PassOutcome outcome;
    ColonyState& state = game.state;

    if (state.first_birth_mark == 1) {
        state.first_birth_mark = 2;
        ScreenContext context = game.screen_context();
        announce_first_birth(context);
    }

    // At most one turn a pass: time spent in a screen never adds up to more.
    if (game.week_clock.due(kit_monotonic_clock())) {
        GameTurnView view(game.draw);
        const TurnResult result = weekly_turn(state, game.random, view);
        // Whoever watches the session (a recording, a replay) learns how the week left the colony.
        kit_mark(colony_mark(state));
        if (result != TurnResult::Running) {
            outcome.keep_running = false;
            outcome.game_over = true;
            outcome.exit_status = shut_down();
            return outcome;
        }
        game.week_clock.restart(kit_monotonic_clock(), state.speed);
    }

    game.mouse = kit_mouse_status();
    const KitMouse& mouse = game.mouse;
    for (const MenuButton& button : kMenuButtons) {
        if (left_click_in(mouse, ClickArea{kMenuLeft, button.top, kMenuRight, button.bottom})) {
            press_wide_button(game.draw, kMenuLeft, button.top);
            if (button.action == MenuAction::Quit) {
                outcome.keep_running = false;
                return outcome;
            }
            open_screen(game, button.action);
        }
    }
    if (mouse.buttons == kRightButtonOnly) {
        ScreenContext context = game.screen_context();
        inspect_map_tile(context, static_cast<std::int16_t>(tile_grid::column_at(mouse.x)),
                         static_cast<std::int16_t>(tile_grid::row_at(mouse.y)));
    }

    game.last_key = kit_read_key();
    if (is_fast_forward_key(game.last_key)) toggle_fast_forward(game);
    animate_walker(game.draw, game.life.walker, game.random);
    animate_wanderers(game.draw, game.life, state, game.random);
    kit_wait_retrace(kRetracesPerPass);

    if (game.last_key == kKeyEscape) outcome.keep_running = false;
    return outcome;
}

int shut_down() {
    kit_text_mode();
    return release_folder_claim() ? 0 : 1;
}

int run_game(Game& game) {
    // Set first: an end signal held until the window is up arrives during the start.
    kit_set_quit_handler(end_on_window_close);
    const int start_status = start_game(game);
    if (start_status != 0) return start_status;
    for (;;) {
        const PassOutcome outcome = main_loop_pass(game);
        if (outcome.game_over) return outcome.exit_status;
        if (!outcome.keep_running) break;
    }
    return shut_down();
}
