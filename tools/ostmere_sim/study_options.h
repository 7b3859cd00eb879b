// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The study's command line:
//   ostmere-sim study --runs N --years Y --player NAME [--seed S] [--load FILE]
//                     [--map FILE] [--birth-rate R] [--threads T] [--no-charts] --out DIR

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "colony/players.h"
#include "options/command_line.h"

inline constexpr const char* kStudyUsage =
    "usage: ostmere-sim study --runs N --years Y --player idle|sensible|manual [--seed S] [--load FILE] [--map FILE] "
    "[--birth-rate R] [--threads T] [--no-charts] --out DIR";

inline constexpr int kMaxStudyRuns = 1'000'000;
inline constexpr int kMaxStudyYears = 1000;
inline constexpr int kMaxStudyThreads = 1024;

inline constexpr OptionSpec kStudyOptionSpecs[] = {
    {"--runs", "N", "how many colonies to play"},
    {"--years", "Y", "how many years each plays"},
    {"--player", "NAME", "who gives the orders: idle, sensible or manual"},
    {"--seed", "S", "the first colony's seed; the others follow it (default 1)"},
    {"--load", "FILE", "every colony starts from this saved game", true},
    {"--map", "FILE", "the island map of the new games (default: the game's own)", true},
    {"--birth-rate", "R", "the birth rate, 0..1 (default: the game's or the saved one's)"},
    {"--threads", "T", "how many colonies play at once (default: one per core)"},
    {"--no-charts", "", "write no charts"},
    {"--out", "DIR", "the folder for runs.csv, summary.txt and the charts", true},
};

struct StudyOptions {
    int runs = 0;
    int years = 0;
    PlayerKind player = PlayerKind::Idle;
    std::uint32_t seed = 1;           // runs use seeds seed, seed + 1, ...
    std::optional<std::string> load;  // every run starts from this saved game
    std::optional<std::string> map;   // default: the game's own island map
    std::optional<float> birth_rate;  // 0..1; default: the game's (or the saved one's)
    int threads = 0;                  // 0: one per core
    bool charts = true;
    std::string out;
    bool help = false;
    bool version = false;
};

// The options after the word "study", or the reason they are not usable.
std::variant<StudyOptions, std::string> parse_study_options(int argc, const char* const* argv);
