// The game program: the window backend, then the game from start to end.
#include <cstdio>
#include <exception>

#include "assets/icons/window_icons.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "shell/datapack/end_signals.h"
#include "shell/game_run.h"

int main() {
    hold_end_signals();  // until the program can end the orderly way
    SdlBackend backend("Ostmere", ostmere_window_icon());
    kit_use_backend(backend);
    // Nothing thrown may end the program unexplained (memory exhausted, say):
    // it ends as a fatal error does, in text mode with a message.
    try {
        Game game;
        return run_game(game);
    } catch (const std::exception& error) {
        kit_text_mode();
        std::fprintf(stderr, "Ostmere stopped: %s\n", error.what());
    } catch (...) {
        kit_text_mode();
        std::fprintf(stderr, "Ostmere stopped: an unknown failure\n");
    }
    return 1;
}
