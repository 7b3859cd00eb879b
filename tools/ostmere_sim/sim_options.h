// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's command line:
//   ostmere-sim [--seed N] [--weeks N] [--map FILE] [--load FILE] [--save FILE]

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <span>

#include "options/command_line.h"

inline constexpr const char* kSimUsage =
    "usage: ostmere-sim [--seed N] [--weeks N] [--map FILE] [--load FILE] [--save FILE]";

inline constexpr OptionSpec kSimOptionSpecs[] = {
    {"--seed", "N", "the random source's seed, 0..4294967295 (default 1)"},
    {"--weeks", "N", "how many weeks to play (default 52)"},
    {"--map", "FILE", "the island map of a new game (default: the game's own)", true},
    {"--load", "FILE", "start from this saved game instead of a new one", true},
    {"--save", "FILE", "write the colony at the end to this saved game", true},
};
inline constexpr ProgramText kSimText{
    "ostmere-sim", "[--seed N] [--weeks N] [--map FILE] [--load FILE] [--save FILE]",
    "Plays the colony's weekly turns without a window and prints one line each new year and at the end."};

struct SimOptions {
    std::uint32_t seed = 1;
    std::int64_t weeks = 52;
    std::optional<std::string> map;   // default: the game's own island map
    std::optional<std::string> load;  // start from a saved game instead of a new one
    std::optional<std::string> save;  // write the final state here
    bool help = false;
    bool version = false;
};

// The options, or the reason they are not usable (one line, no newline).
std::variant<SimOptions, std::string> parse_sim_options(int argc, const char* const* argv);
