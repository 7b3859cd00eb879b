// The help viewer's first form: it unpacks the data pack, shows its
// background picture and ends on Escape or Q, deleting the working files.
// The topic buttons and help pages come with the viewer's own work.
#include <cstdlib>
#include <string>

#include "assets/icons/window_icons.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "present/cursor_font.h"
#include "shell/datapack/data_pack.h"

namespace {

int end_viewer() {
    kit_text_mode();
    return delete_working_files() ? 0 : 1;
}

void end_on_window_close() { std::exit(end_viewer()); }

}  // namespace

int main() {
    SdlBackend backend("Ostmere Help", kestrin_window_icon());
    kit_use_backend(backend);

    const DataPackResult pack = unpack_data_pack(kDataPackFile);
    if (!pack.ok) {
        kit_text_print_line("Kestrin cannot start: " + pack.message);
        return 1;
    }
    if (kit_detect_svga() <= 0 || kit_mode_640() == 0) {
        kit_text_print_line("The program was unable to switch to the 640x480 video mode.");
        return 1;
    }
    kit_set_quit_handler(end_on_window_close);
    kit_mouse_start();
    load_cursor("FEMALE.QXM");
    kit_pcx_put(kModeSet, 0, 0, "BACKGRND.PCX");
    kit_mouse_show();

    for (;;) {
        const std::string key = kit_read_key();
        if (key == kKeyEscape || key == "q" || key == "Q") break;
        kit_wait_retrace(1);
    }
    return end_viewer();
}
