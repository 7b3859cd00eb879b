// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_options.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

template <typename Number>
bool parse_number(std::string_view text, Number lo, Number hi, Number& out) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !(value >= lo && value <= hi)) {
        return false;
    }
    out = value;
    return true;
}

std::string quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

}  // namespace

std::variant<StudyOptions, std::string> parse_study_options(int argc, const char* const* argv) {
    StudyOptions options;
    constexpr std::array<std::string_view, 9> kNames = {"--runs", "--years",      "--player",  "--seed", "--load",
                                                        "--map",  "--birth-rate", "--threads", "--out"};
    std::array<bool, kNames.size()> seen{};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--no-charts") {
            options.charts = false;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        int which = -1;
        for (std::size_t k = 0; k < kNames.size(); ++k) {
            if (name == kNames[k]) which = static_cast<int>(k);
        }
        if (which < 0) return "unknown argument " + quoted(arg) + " (" + kStudyUsage + ")";
        if (seen[static_cast<std::size_t>(which)]) return std::string(name) + " is given twice";
        seen[static_cast<std::size_t>(which)] = true;
        if (!value) {
            if (i + 1 >= argc) return std::string(name) + " needs a value (" + kStudyUsage + ")";
            value = argv[++i];
        }
        const std::string_view v = *value;
        if (name == "--runs") {
            if (!parse_number(v, 1, kMaxStudyRuns, options.runs)) {
                return "--runs needs a whole number 1.." + std::to_string(kMaxStudyRuns) + ", not " + quoted(v);
            }
        } else if (name == "--years") {
            if (!parse_number(v, 1, kMaxStudyYears, options.years)) {
                return "--years needs a whole number 1.." + std::to_string(kMaxStudyYears) + ", not " + quoted(v);
            }
        } else if (name == "--player") {
            const auto player = player_named(v);
            if (!player) return "--player needs one of " + std::string(kPlayerNames) + ", not " + quoted(v);
            options.player = *player;
        } else if (name == "--seed") {
            if (!parse_number<std::uint32_t>(v, 0, UINT32_MAX, options.seed)) {
                return "--seed needs a whole number 0..4294967295, not " + quoted(v);
            }
        } else if (name == "--birth-rate") {
            float rate = 0;
            if (!parse_number<float>(v, 0.0f, 1.0f, rate)) return "--birth-rate needs a number 0..1, not " + quoted(v);
            options.birth_rate = rate;
        } else if (name == "--threads") {
            if (!parse_number(v, 1, kMaxStudyThreads, options.threads)) {
                return "--threads needs a whole number 1.." + std::to_string(kMaxStudyThreads) + ", not " + quoted(v);
            }
        } else {
            if (v.empty()) return std::string(name) + " needs a file name";
            if (name == "--load") options.load = std::string(v);
            if (name == "--map") options.map = std::string(v);
            if (name == "--out") options.out = std::string(v);
        }
    }
    if (options.help) return options;
    if (!seen[0] || !seen[1] || !seen[2] || !seen[8]) {
        return std::string("--runs, --years, --player and --out are needed (") + kStudyUsage + ")";
    }
    if (options.map && options.load) return "--map and --load cannot be used together (a saved game carries its map)";
    return options;
}
