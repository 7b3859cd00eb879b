// The game program: the window backend, then the game from start to end.
#include "assets/icons/window_icons.h"
#include "kit/backend.h"
#include "kit/sdl/sdl_backend.h"
#include "shell/game_run.h"

int main() {
    SdlBackend backend("Ostmere", ostmere_window_icon());
    kit_use_backend(backend);
    Game game;
    return run_game(game);
}
