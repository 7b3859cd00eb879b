// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/status_game_file.h"

#include <string>

#include "colony/saved_game.h"
#include "kit/kit.h"
#include "present/map_rebuild.h"
#include "screens/status_layout.h"

// Carries out the status screen's Save and Load on one file and the colony in the shared context.
// Both report failure with the same tone, and Save also prints the reason.
void save_colony(ScreenContext& context) {
    std::string why;
    if (save_game(context.state, kSavedGameFile, why)) {
        kit_saved_file_written(kSavedGameFile);
        return;
    }
    // A failed Save would otherwise look like one that worked.
    kit_text_print_error_line("Ostmere: " + why + ".");
    kit_play_music(status_layout::kErrorTone);
}

void load_colony(ScreenContext& context) {
    kit_saved_file_wanted(kSavedGameFile);
    if (!load_game(kSavedGameFile, context.state)) {
        kit_play_music(status_layout::kErrorTone);
        return;
    }
    // Reached only after a successful load, because the picture still shows the colony that was
    // just replaced.
    rebuild_map_picture(context.draw, context.state, context.life);
}
