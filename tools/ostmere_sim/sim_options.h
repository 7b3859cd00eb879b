#pragma once
// The simulator's command line:
//   ostmere-sim [--seed N] [--weeks N] [--map FILE] [--load FILE] [--save FILE]

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

inline constexpr const char* kSimUsage =
    "usage: ostmere-sim [--seed N] [--weeks N] [--map FILE] [--load FILE] [--save FILE]";

struct SimOptions {
    std::uint32_t seed = 1;
    std::int64_t weeks = 52;
    std::optional<std::string> map;   // default: the game's own island map
    std::optional<std::string> load;  // start from a saved game instead of a new one
    std::optional<std::string> save;  // write the final state here
    bool help = false;
};

// The options, or the reason they are not usable (one line, no newline).
std::variant<SimOptions, std::string> parse_sim_options(int argc, const char* const* argv);
