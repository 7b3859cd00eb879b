// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved game: one text file of CR LF lines, one item a line, holding the
// whole colony except the advice codes and what the turn keeps for itself.
// Lines: 24 map rows, week, year, women_count, 11 per woman, the building
// count m, 6 per building, 6 per tree slot (all 37), 7 rates, 8 stocks,
// speed, birth_rate, first_birth_mark.

#include <string>
#include <string_view>

#include "colony/colony_state.h"
#include "files/saved_game_name.h"

// The file's bytes for this colony.
std::string saved_game_text(const ColonyState& state);

// Reads a whole file's bytes into a fresh colony and replaces `state` only when
// every item read cleanly and every value is within its record's range; the
// running advice codes are kept and the building tallies recomputed. On false
// `state` is untouched and `why` names the line and the item that stopped the
// reading ("line 29: age 40000 is out of range").
bool parse_saved_game(std::string_view text, ColonyState& state, std::string& why);
bool parse_saved_game(std::string_view text, ColonyState& state);

// Writes a fresh temporary file beside `path` and renames it over `path` only
// once it was written whole, every signal held meanwhile; on false the earlier
// file is kept as it was, no temporary file is left and `why` says what went
// wrong, naming the file.
bool save_game(const ColonyState& state, const std::string& path, std::string& why);
bool save_game(const ColonyState& state, const std::string& path);

// What a load does with an empty file: the game's own Load removes it (an
// empty save is no save), a tool leaves the player's files alone.
enum class EmptySave { Remove, Keep };

// Loads `path` as parse_saved_game does. A missing file is not created; a
// folder, pipe, device or oversized file is refused without waiting; on false
// `state` is untouched and `why` names the file and the reason.
bool load_game(const std::string& path, ColonyState& state, EmptySave empty, std::string& why);
// The game's Load: an empty file is removed.
bool load_game(const std::string& path, ColonyState& state);
