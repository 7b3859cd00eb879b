// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer in a browser page: the page's backend, then the viewer from
// start to end, then the page's "Read again".
#include <exception>
#include <string>

#include "helpview/viewer_run.h"
#include "kit/kit.h"
#include "kit/web/web_backend.h"

namespace {

int run_on_page() {
    try {
        ViewerState viewer;  // lives for the whole run
        return run_viewer(viewer);
    } catch (const std::exception& error) {
        kit_text_mode();
        kit_text_print_line(std::string("Kestrin stopped: ") + error.what());
    } catch (...) {
        kit_text_mode();
        kit_text_print_line("Kestrin stopped: an unknown failure");
    }
    return 1;
}

}  // namespace

int main() {
    static WebBackend backend("Read again");
    kit_use_backend(backend);
    const int status = run_on_page();
    backend.show_ended();
    return status;
}
