// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder a program keeps its files in. An installed program is started
// by its launcher, which names the installed data pack in
// OSTMERE_INSTALLED_PACK: its folder is then the player's data folder
// ($XDG_DATA_HOME/ostmere, or ~/.local/share/ostmere when that is not an
// absolute folder). Started any other way (from a build tree), it is the
// folder the program was started in. Nothing is made or read there until
// the program has parsed its command line and is about to run.

#include <string>
#include <variant>
#include <vector>

#include "files/file_writing.h"

inline constexpr const char* kInstalledPackVariable = "OSTMERE_INSTALLED_PACK";

struct GamePlace {
    std::string folder;          // absolute
    std::string installed_pack;  // empty when the program is not installed
};

// Where the game folder is, or why there is none (one sentence).
std::variant<GamePlace, std::string> locate_game_folder();

// Makes the folder when it is missing, puts the installed pack there when
// it holds none or another one (never through what is not a file), and
// makes it the current folder. Empty on success, otherwise why (one sentence).
std::string enter_game_folder(const GamePlace& place);

// The game folder's own files, each with why no output may replace it.
std::vector<KeptFile> game_folder_files(const GamePlace& place);

// The data pack a replay runs with: the current folder's when it has one,
// otherwise the installed one, otherwise the one beside the program.
std::string replay_pack(const GamePlace& place);
