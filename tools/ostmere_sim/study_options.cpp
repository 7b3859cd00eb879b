// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_options.h"

#include <string_view>
#include <tuple>

#include "tools/ostmere_sim/number_option.h"

namespace {

// Reads and checks the study's command line, giving StudyOptions or one message about the first
// thing wrong. parse_command_line splits the words by kStudyOptionSpecs; parse_study_options then
// checks the values one by one, with read_count for the whole numbers that start at 1. What must
// or must not be given together is checked last, so a bad value is reported before a missing
// option.
std::string quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

// A whole-number option's value within 1..max; the reason otherwise (empty when fine).
std::string read_count(const CommandLine& line, std::string_view name, int max, int& out) {
    const auto text = line.value(name);
    // An absent option counts as fine and leaves out at its default. With --runs 0 the message
    // reads: --runs needs a whole number 1..1000000, not '0'.
    if (!text || parse_number(*text, 1, max, out)) return {};
    return std::string(name) + " needs a whole number 1.." + std::to_string(max) + ", not " + quoted(*text);
}

}  // namespace

std::variant<StudyOptions, std::string> parse_study_options(int argc, const char* const* argv) {
    const auto parsed = parse_command_line(kStudyOptionSpecs, argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
    const CommandLine& line = std::get<CommandLine>(parsed);
    StudyOptions options;
    options.help = line.help;
    options.version = line.version;
    // Returning here lets --help or --version stand alone, without the four options needed below.
    if (options.help || options.version) return options;

    for (auto [name, max, slot] : {std::tuple{"--runs", kMaxStudyRuns, &options.runs},
                                   {"--years", kMaxStudyYears, &options.years},
                                   {"--threads", kMaxStudyThreads, &options.threads}}) {
        if (std::string why = read_count(line, name, max, *slot); !why.empty()) return why;
    }
    if (const auto name = line.value("--player")) {
        const auto player = player_named(*name);
        if (!player) return "--player needs one of " + std::string(kPlayerNames) + ", not " + quoted(*name);
        options.player = *player;
    }
    if (const auto seed = line.value("--seed");
        seed && !parse_number<std::uint32_t>(*seed, 0, UINT32_MAX, options.seed)) {
        return "--seed needs a whole number 0..4294967295, not " + quoted(*seed);
    }
    if (const auto text = line.value("--birth-rate")) {
        // Read into a local first, so birth_rate gets a value only from a good number; 0 is a good
        // one and differs from no value.
        float rate = 0;
        if (!parse_number<float>(*text, 0.0f, 1.0f, rate))
            return "--birth-rate needs a number 0..1, not " + quoted(*text);
        options.birth_rate = rate;
    }
    for (auto [name, slot] : {std::pair{"--load", &options.load}, {"--map", &options.map}}) {
        *slot = line.value(name);
        if (*slot && (*slot)->empty()) return std::string(name) + " needs a file name";
    }
    if (const auto out = line.value("--out")) {
        if (out->empty()) return "--out needs a file name";
        options.out = *out;
    }
    options.charts = !line.has("--no-charts");

    // has is asked instead of the values, because a default such as PlayerKind::Idle looks the
    // same as one that was given.
    if (!line.has("--runs") || !line.has("--years") || !line.has("--player") || !line.has("--out")) {
        return std::string("--runs, --years, --player and --out are needed (") + kStudyUsage + ")";
    }
    if (options.map && options.load) return "--map and --load cannot be used together (a saved game carries its map)";
    return options;
}
