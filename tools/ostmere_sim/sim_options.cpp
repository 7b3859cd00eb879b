#include "tools/ostmere_sim/sim_options.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::int64_t kMaxWeeks = 1'000'000'000;

template <typename Number>
bool parse_number(std::string_view text, Number lo, Number hi, Number& out) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < lo || value > hi) return false;
    out = value;
    return true;
}

}  // namespace

std::variant<SimOptions, std::string> parse_sim_options(int argc, const char* const* argv) {
    SimOptions options;
    bool seen_seed = false, seen_weeks = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const bool known = name == "--seed" || name == "--weeks" || name == "--map" || name == "--load" || name == "--save";
        if (!known) return "unknown argument '" + std::string(arg) + "' (" + kSimUsage + ")";
        if (!value) {
            if (i + 1 >= argc) return std::string(name) + " needs a value (" + kSimUsage + ")";
            value = argv[++i];
        }
        const auto twice = [&] { return std::string(name) + " is given twice"; };
        if (name == "--seed") {
            if (seen_seed) return twice();
            seen_seed = true;
            if (!parse_number<std::uint32_t>(*value, 0, UINT32_MAX, options.seed)) {
                return "--seed needs a whole number 0..4294967295, not '" + std::string(*value) + "'";
            }
        } else if (name == "--weeks") {
            if (seen_weeks) return twice();
            seen_weeks = true;
            if (!parse_number<std::int64_t>(*value, 0, kMaxWeeks, options.weeks)) {
                return "--weeks needs a whole number 0.." + std::to_string(kMaxWeeks) + ", not '" + std::string(*value) + "'";
            }
        } else {
            std::optional<std::string>& slot = name == "--map" ? options.map : name == "--load" ? options.load : options.save;
            if (slot) return twice();
            if (value->empty()) return std::string(name) + " needs a file name";
            slot = std::string(*value);
        }
    }
    if (options.map && options.load) return "--map and --load cannot be used together (a saved game carries its map)";
    return options;
}
