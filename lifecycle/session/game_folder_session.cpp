// SPDX-License-Identifier: GPL-3.0-or-later
// Where a session runs: the game folder, or for a replay the folder it was started in.
#include "lifecycle/datapack/game_folder.h"
#include "lifecycle/session/session.h"

std::string settle_in_game_folder(SessionOptions& options) {
    const auto located = locate_game_folder();
    if (const auto* why = std::get_if<std::string>(&located)) return *why;
    const GamePlace& place = std::get<GamePlace>(located);
    options.kept = game_folder_files(place);
    if (options.replay) {
        options.pack = replay_pack(place);
        return {};
    }
    return enter_game_folder(place);
}
