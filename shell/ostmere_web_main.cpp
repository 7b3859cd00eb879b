// SPDX-License-Identifier: GPL-3.0-or-later
// The game program in a browser page: the page's backend, then the game from
// start to end, then the page's "Play again".
#include <exception>
#include <string>

#include "files/saved_game_name.h"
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

int main() {
    static WebBackend backend("Play again", kSavedGameFile);  // outlives the page's last event
    kit_use_backend(backend);
    const int status = run_on_page();
    backend.show_ended();
    return status;
}
