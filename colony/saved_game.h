#pragma once
// The saved game: one text file of CR LF lines, one item a line, holding the
// whole colony except the advice codes and what the turn keeps for itself.
// Lines: 24 map rows, week, year, women_count, 11 per woman, the building
// count m, 6 per building, 6 per tree slot (all 37), 7 rates, 8 stocks,
// speed, birth_rate, first_birth_mark.

#include <string>
#include <string_view>

#include "colony/colony_state.h"

inline constexpr const char* kSavedGameFile = "OSTMERE.SAV";
// A saved colony is about 30 KiB at most; anything far larger is not one.
inline constexpr std::size_t kMaxSavedGameBytes = 1 << 20;

// The file's bytes for this colony.
std::string saved_game_text(const ColonyState& state);

// Reads a whole file's bytes into a fresh colony and replaces `state` only when
// every item read cleanly and every value is within its record's range; the
// running advice codes are kept and the building tallies recomputed. On false
// `state` is untouched.
bool parse_saved_game(std::string_view text, ColonyState& state);

// Writes a temporary file beside `path` and renames it over `path` only once it
// was written whole; on false the earlier file is kept as it was.
bool save_game(const ColonyState& state, const std::string& path);

// Loads `path` as parse_saved_game does. A missing file is not created, an
// empty one is removed; on false `state` is untouched.
bool load_game(const std::string& path, ColonyState& state);
