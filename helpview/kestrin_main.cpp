// The help viewer: the window backend, then the viewer from start to end.
#include "assets/icons/window_icons.h"
#include "helpview/viewer_run.h"
#include "kit/backend.h"
#include "kit/sdl/sdl_backend.h"

int main() {
    SdlBackend backend("Ostmere Help", kestrin_window_icon());
    kit_use_backend(backend);
    ViewerState viewer;  // lives for the whole run
    return run_viewer(viewer);
}
