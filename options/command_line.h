// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of every program: long options ("--name VALUE" or
// "--name=VALUE", and flags without a value), each given at most once, and no
// other words. --help (also -h) and --version belong to every program. The
// value of a path option is a file the user names where she typed it: it
// is made absolute against the folder the program was started in, before
// the program goes anywhere else.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct OptionSpec {
    std::string_view name;        // with its dashes: "--record"
    std::string_view value_name;  // "FILE"; empty for a flag
    std::string_view help;        // one line
    bool path = false;            // the value names a file or folder
};

class CommandLine {
public:
    bool help = false;
    bool version = false;

    bool has(std::string_view name) const;
    // The value given with an option, if it was given.
    std::optional<std::string> value(std::string_view name) const;

    void add(std::string_view name, std::string value) { given_.push_back({std::string(name), std::move(value)}); }

private:
    struct Given {
        std::string name;
        std::string value;
    };
    std::vector<Given> given_;
};

// The options, or why they cannot be used: one line without the program's
// name and without a newline ("unknown option '--fast' (see --help)").
std::variant<CommandLine, std::string> parse_command_line(std::span<const OptionSpec> options, int argc,
                                                          const char* const* argv);

// One screen of usage: the synopsis line, the description, then every option
// with --help and --version last.
std::string usage_text(std::string_view program, std::string_view synopsis, std::string_view description,
                       std::span<const OptionSpec> options);

// "ostmere 0.1.0"
std::string version_text(std::string_view program);

// What a program does with its parsed command line before anything else:
// prints the usage or the version and gives 0, or prints the error on
// standard error with a pointer to --help and gives 2; gives -1 to go on.
// A usage or version that cannot be written whole (standard output full or
// closed) is said on standard error and gives 1, as the standard tools do.
struct ProgramText {
    std::string_view program;
    std::string_view synopsis;
    std::string_view description;
};
int answer_help_version_or_error(const ProgramText& text, std::span<const OptionSpec> options,
                                 const std::variant<CommandLine, std::string>& parsed);

// Writes a usage or version `text` (`what`: "usage") to standard output:
// 0, or 1 with the reason on standard error when it could not be written whole.
int put_answer(std::string_view program, std::string_view what, const std::string& text);

inline constexpr int kCommandLineMisuse = 2;
