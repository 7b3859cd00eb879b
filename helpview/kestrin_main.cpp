// The help viewer: the window backend, then the viewer from start to end.
#include <cstdio>
#include <exception>

#include "assets/icons/window_icons.h"
#include "helpview/viewer_run.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "shell/datapack/end_signals.h"

int main() {
    hold_end_signals();  // until the program can end the orderly way
    SdlBackend backend("Ostmere Help", kestrin_window_icon());
    kit_use_backend(backend);
    // Nothing thrown may end the viewer unexplained: it ends in text mode with a message.
    try {
        ViewerState viewer;  // lives for the whole run
        return run_viewer(viewer);
    } catch (const std::exception& error) {
        kit_text_mode();
        std::fprintf(stderr, "Kestrin stopped: %s\n", error.what());
    } catch (...) {
        kit_text_mode();
        std::fprintf(stderr, "Kestrin stopped: an unknown failure\n");
    }
    return 1;
}
