// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/sim_options.h"

#include <string_view>

#include "tools/ostmere_sim/number_option.h"

namespace {

// Turns the simulator's command line into SimOptions, or into the reason it cannot be used.
// parse_command_line splits the words by kSimOptionSpecs, then the checks here read one value
// after another, and the first that fails returns its message. An option that is not given keeps
// the default SimOptions sets.
constexpr std::int64_t kMaxWeeks = 1'000'000'000;

}  // namespace

std::variant<SimOptions, std::string> parse_sim_options(int argc, const char* const* argv) {
    const auto parsed = parse_command_line(kSimOptionSpecs, argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
    const CommandLine& line = std::get<CommandLine>(parsed);
    SimOptions options;
    options.help = line.help;
    options.version = line.version;
    if (const auto seed = line.value("--seed");
        seed && !parse_number<std::uint32_t>(*seed, 0, UINT32_MAX, options.seed)) {
        return "--seed needs a whole number 0..4294967295, not '" + *seed + "'";
    }
    if (const auto weeks = line.value("--weeks");
        weeks && !parse_number<std::int64_t>(*weeks, 0, kMaxWeeks, options.weeks)) {
        return "--weeks needs a whole number 0.." + std::to_string(kMaxWeeks) + ", not '" + *weeks + "'";
    }
    // An absent option leaves its slot without a value; one given with an empty word is refused.
    // The slots must be filled before the check on --map with --load.
    for (auto [name, slot] : {std::pair{"--map", &options.map}, {"--load", &options.load}, {"--save", &options.save}}) {
        *slot = line.value(name);
        if (*slot && (*slot)->empty()) return std::string(name) + " needs a file name";
    }
    if (options.map && options.load) return "--map and --load cannot be used together (a saved game carries its map)";
    return options;
}
