// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "options/utf8_path.h"

#ifndef OSTMERE_VERSION
// Turns argv into a CommandLine or one line of error text, then settles the cases that end the
// program at once. A caller runs parse_command_line over its OptionSpec table, then hands the
// result and the same table to answer_help_version_or_error, which prints and returns an exit
// status, or returns -1 when the program should go on. After -1 the variant is sure to hold a
// CommandLine, ready for has and value.
#define OSTMERE_VERSION "unknown"
#endif

namespace {

constexpr OptionSpec kHelp{"--help", "", "show this text and end"};
constexpr OptionSpec kVersion{"--version", "", "show the program's version and end"};

const OptionSpec* find_option(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The path as meant where it was typed: relative to the current folder.
std::string from_here(std::string_view value) {
    // An empty value stays empty; joined to the current folder it would turn into that folder's
    // own path.
    if (value.empty() || value.starts_with('/')) return std::string(value);
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    // The join yields the right side alone when that is already absolute, as with a Windows drive
    // letter.
    return error ? std::string(value) : utf8_from_path(here / path_from_utf8(value));
}

// Writes `text` to standard output and flushes it; false when any of it was lost.
bool put_out(const std::string& text) {
    // fwrite may only fill the buffer, so a full disk can show up as late as the flush; both
    // results count.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

}  // namespace

bool CommandLine::has(std::string_view name) const {
    return std::any_of(given_.begin(), given_.end(), [&](const Given& g) { return g.name == name; });
}

// A given option without a value yields "", one not given yields nothing.
std::optional<std::string> CommandLine::value(std::string_view name) const {
    for (const Given& g : given_) {
        if (g.name == name) return g.value;
    }
    return std::nullopt;
}

std::variant<CommandLine, std::string> parse_command_line(std::span<const OptionSpec> options, int argc,
                                                          const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Splits at the first '=' only: --record=a=b gives the name --record and the value a=b,
        // and --record= gives an empty value, which still counts as given.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // Parsing goes on after these, so --help followed by an unknown option still ends in the
        // error.
        if (name == kHelp.name || name == kVersion.name || arg == "-h") {
            if (value) return std::string(name) + " takes no value";
            (name == kVersion.name ? line.version : line.help) = true;
            continue;
        }
        const OptionSpec* option = find_option(options, name);
        if (option == nullptr) {
            if (!arg.starts_with("-")) return "unexpected argument " + quoted(arg) + " (see --help)";
            return "unknown option " + quoted(name) + " (see --help)";
        }
        if (line.has(option->name)) return std::string(option->name) + " is given twice";
        if (option->value_name.empty()) {
            if (value) return std::string(option->name) + " takes no value";
            line.add(option->name, "");
            continue;
        }
        if (!value) {
            if (i + 1 >= argc) return std::string(option->name) + " needs a value (see --help)";
            // The next argument is taken as it stands, even with a leading dash, and ++i keeps the
            // loop from reading it again as an option.
            value = argv[++i];
        }
        line.add(option->name, option->path ? from_here(*value) : std::string(*value));
    }
    return line;
}

std::string usage_text(std::string_view program, std::string_view synopsis, std::string_view description,
                       std::span<const OptionSpec> options) {
    std::string text = "usage: " + std::string(program) + " " + std::string(synopsis) + "\n";
    if (!description.empty()) text += std::string(description) + "\n";
    text += "\noptions:\n";
    const auto add = [&](const OptionSpec& option) {
        std::string left = "  " + std::string(option.name);
        if (!option.value_name.empty()) left += " " + std::string(option.value_name);
        // Help texts line up at column 24: "  --saved-game-to PATH" is 22 characters and gets two
        // spaces; a left side of 24 or more gets two spaces and runs past the column.
        if (left.size() < 24)
            left.resize(24, ' ');
        else
            left += "  ";
        text += left + std::string(option.help) + "\n";
    };
    for (const OptionSpec& option : options) add(option);
    add(kHelp);
    add(kVersion);
    return text;
}

// The literals are joined at compile time, so OSTMERE_VERSION must be defined as a quoted string.
std::string version_text(std::string_view program) { return std::string(program) + " " OSTMERE_VERSION; }

int put_answer(std::string_view program, std::string_view what, const std::string& text) {
    if (put_out(text)) return 0;
    // Saved at once, since the fprintf below may change errno.
    const int lost = errno;
    std::fprintf(stderr, "%.*s: cannot write the %.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(what.size()), what.data(), std::strerror(lost));
    return 1;
}

int answer_help_version_or_error(const ProgramText& text, std::span<const OptionSpec> options,
                                 const std::variant<CommandLine, std::string>& parsed) {
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(text.program.size()), text.program.data(), error->c_str());
        return kCommandLineMisuse;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (!line.help && !line.version) return -1;
    // Help wins when both were asked for. The version gets its newline here; the usage text
    // already ends with one.
    const std::string answer = line.help ? usage_text(text.program, text.synopsis, text.description, options)
                                         : version_text(text.program) + "\n";
    return put_answer(text.program, line.help ? "usage" : "version", answer);
}
