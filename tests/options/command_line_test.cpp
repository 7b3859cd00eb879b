// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line parser, one table of command lines and what each gives:
// the options and their values, or the one line that says why not. Every
// kind of word has its rows: an option with its value apart or after "=",
// a flag, --help, -h and --version, and the words it refuses (unknown,
// abbreviated, in another case, a bare word, a lone dash, a value missing,
// a flag given a value, an option given twice).
#include "options/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr OptionSpec kOptions[] = {
    {"--record", "FILE", "record"},
    {"--window", "", "watch"},
    {"--saved-game-to", "PATH", "copy", true},
};

struct Case {
    std::vector<const char*> words;  // after the program's name
    // Either what was given, as "name=value" for each option in the order of
    // kOptions and then "help" and "version" (HERE/ standing for the current
    // folder), or the error.
    std::string given;
    std::string error;
};

std::string given_text(const CommandLine& line) {
    std::string text;
    for (const OptionSpec& option : kOptions) {
        if (!line.has(option.name)) continue;
        text += std::string(option.name) + "=" + line.value(option.name).value_or("(none)") + " ";
    }
    if (line.help) text += "help ";
    if (line.version) text += "version ";
    return text;
}

const Case kCases[] = {
    {{}, "", ""},
    {{"--record", "a.rec"}, "--record=a.rec ", ""},
    {{"--record=a.rec"}, "--record=a.rec ", ""},
    {{"--record=a=b.rec"}, "--record=a=b.rec ", ""},
    {{"--record="}, "--record= ", ""},
    {{"--record", ""}, "--record= ", ""},
    {{"--record", "-x.rec"}, "--record=-x.rec ", ""},  // the next word is the value, whatever it looks like
    {{"--record", "--window"}, "--record=--window ", ""},
    {{"--record", "a b.rec", "--window"}, "--record=a b.rec --window= ", ""},
    // A path is meant where it was typed: relative to the current folder.
    {{"--window", "--saved-game-to", "x.sav"}, "--window= --saved-game-to=HERE/x.sav ", ""},
    {{"--saved-game-to=été.sav"}, "--saved-game-to=HERE/été.sav ", ""},
    {{"--saved-game-to", "../x.sav"}, "--saved-game-to=HERE/../x.sav ", ""},
    {{"--saved-game-to=/tmp/x.sav"}, "--saved-game-to=/tmp/x.sav ", ""},
    {{"--saved-game-to="}, "--saved-game-to= ", ""},
    {{"--help"}, "help ", ""},
    {{"-h"}, "help ", ""},
    {{"--version"}, "version ", ""},
    {{"--version", "--help", "--window"}, "--window= help version ", ""},
    {{"--record"}, "", "--record needs a value (see --help)"},
    {{"--window", "--record"}, "", "--record needs a value (see --help)"},
    {{"--window=yes"}, "", "--window takes no value"},
    {{"--window="}, "", "--window takes no value"},
    {{"--window", "--window"}, "", "--window is given twice"},
    {{"--record", "a", "--record=b"}, "", "--record is given twice"},
    {{"--fast"}, "", "unknown option '--fast' (see --help)"},
    {{"--fast=1"}, "", "unknown option '--fast' (see --help)"},
    {{"--rec", "a"}, "", "unknown option '--rec' (see --help)"},
    {{"--Record", "a"}, "", "unknown option '--Record' (see --help)"},
    {{"--help=me"}, "", "--help takes no value"},
    {{"--version="}, "", "--version takes no value"},
    {{"-h=me"}, "", "unknown option '-h=me' (see --help)"},
    {{"-x"}, "", "unknown option '-x' (see --help)"},
    {{"-"}, "", "unknown option '-' (see --help)"},
    {{"--"}, "", "unknown option '--' (see --help)"},
    {{"-record=a"}, "", "unknown option '-record=a' (see --help)"},
    {{"save.sav"}, "", "unexpected argument 'save.sav' (see --help)"},
    {{""}, "", "unexpected argument '' (see --help)"},
    {{"--window", "x", "--record", "a"}, "", "unexpected argument 'x' (see --help)"},
    {{"--help", "--fast"}, "", "unknown option '--fast' (see --help)"},
};

TEST(CommandLine, EveryKindOfWord) {
    for (const Case& c : kCases) {
        std::vector<const char*> argv{"ostmere"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        std::string words;
        for (const char* word : c.words) words += std::string("[") + word + "]";
        const auto parsed = parse_command_line(kOptions, static_cast<int>(argv.size()), argv.data());
        if (c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << words << ": " << std::get<std::string>(parsed);
            std::string given = c.given;
            if (const std::size_t here = given.find("HERE/"); here != std::string::npos) {
                given.replace(here, 4, std::filesystem::current_path().string());
            }
            EXPECT_EQ(given_text(std::get<CommandLine>(parsed)), given) << words;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << words;
            EXPECT_EQ(std::get<std::string>(parsed), c.error) << words;
        }
    }
}

}  // namespace

namespace {

// A path option's value means the folder it was typed in: made absolute
// against the current folder at once; an absolute one and other options'
// values stay as typed.
TEST(CommandLine, APathIsTheTypedFoldersOwn) {
    constexpr OptionSpec kPathOptions[] = {
        {"--record", "FILE", "record", true},
        {"--replay", "FILE", "replay", true},
        {"--player", "NAME", "who"},
    };
    const char* argv[] = {"ostmere", "--record", "bugs/s.rec", "--replay=/tmp/x.rec", "--player", "idle"};
    const auto parsed = parse_command_line(kPathOptions, 6, argv);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const CommandLine& line = std::get<CommandLine>(parsed);
    EXPECT_EQ(line.value("--record"), (std::filesystem::current_path() / "bugs/s.rec").string());
    EXPECT_EQ(line.value("--replay"), "/tmp/x.rec");
    EXPECT_EQ(line.value("--player"), "idle");
}

}  // namespace
