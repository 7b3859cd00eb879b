// SPDX-License-Identifier: GPL-3.0-or-later
// The game program in a browser page: the page's backend, then the game from
// start to end, then the page's "Play again"; the page's saved-game checks
// use the game's own reader.
#include <emscripten.h>

#include <exception>
#include <string>

#include "colony/saved_game.h"
#include "kit/kit.h"
#include "kit/web/web_backend.h"
#include "shell/game_run.h"

namespace {

int run_on_page() {
    // Nothing thrown may end the program unexplained: it ends as a fatal error does.
    try {
        Game game;
        return run_game(game);
    } catch (const std::exception& error) {
        kit_text_mode();
        kit_text_print_line(std::string("Ostmere stopped: ") + error.what());
    } catch (...) {
        kit_text_mode();
        kit_text_print_line("Ostmere stopped: an unknown failure");
    }
    return 1;
}

}  // namespace

// The largest file the page offers to the game's reader at all.
extern "C" EMSCRIPTEN_KEEPALIVE double ostmere_saved_game_limit() { return static_cast<double>(kMaxSavedGameBytes); }

int main() {
    static WebBackend backend("Play again");  // outlives the page's last event
    // The page checks a saved game with Load's own reader, into a colony of its own.
    backend.set_saved_game_check([](const std::string& path, std::string& why) {
        ColonyState scratch;
        return load_game(path, scratch, EmptySave::Keep, why);
    });
    kit_use_backend(backend);
    const int status = run_on_page();
    backend.show_ended();
    return status;
}
