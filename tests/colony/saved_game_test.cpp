// SPDX-License-Identifier: GPL-3.0-or-later
// The save file: its lines, a new game's round trip, what a load recomputes
// and keeps, damaged files, and saving that never loses the earlier save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "colony/new_game.h"
#include "colony/saved_game.h"
#include "colony/turn_steps.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

namespace {

// Splits at CR LF and drops the ends, so a text that ends properly gives no extra empty line. A
// last line without its end gets a visible marker, which makes a comparison fail instead of hiding
// the loss.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Undoes lines_of for text whose lines all end in CR LF, so a test can split a save, change one
// line and put it back together.
std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Tests that load over a running game mostly pass different seeds for the two, so that anything
// left over from the running game shows up in the comparison.
ColonyState new_game(std::uint32_t seed = 4) {
    ColonyState state;
    Random random(seed);
    start_new_game(state, fixture_map(), random);
    return state;
}

TEST(SavedGame, ANewGamesFileStartsWithTheMapThenTheCalendarAndTheFounders) {
    const ColonyState state = new_game();
    const std::string text = saved_game_text(state);
    const std::vector<std::string> lines = lines_of(text);
    // The sum follows the file's order: 24 map rows, week, year and number of women, 11 lines for
    // each of 20 founders, the building count, 6 lines for the one building, 37 tree slots of 6
    // lines, 7 rates, 8 stocks and 3 closing values. That makes 494 lines.
    ASSERT_EQ(lines.size(), 24u + 3 + 11 * 20 + 1 + 6 * 1 + 222 + 7 + 8 + 3);
    // Map rows count from 1 in the state, while the lines of the file count from 0 here.
    for (int r = 1; r <= 24; ++r)
        EXPECT_EQ(lines[static_cast<std::size_t>(r - 1)], state.map_rows.rows[static_cast<std::size_t>(r)]);
    EXPECT_EQ(lines[24], " 1 ");
    EXPECT_EQ(lines[25], " 0 ");
    EXPECT_EQ(lines[26], " 20 ");
    EXPECT_EQ(lines[27].size(), 5u);  // all 5 characters, a trailing blank included
    EXPECT_EQ(lines[27], std::string(state.women[1].name_text()));
    EXPECT_EQ(lines[28], " " + std::to_string(state.women[1].age) + " ");
    EXPECT_EQ(lines[27 + 11 * 19 + 8], " 10 ");  // the last founder's years since birth
    EXPECT_EQ(lines[27 + 11 * 18 + 8], "-100 ");
    const std::size_t m = 27 + 220;
    EXPECT_EQ(lines[m], " 1 ");
    const std::vector<std::string> fixed_entry(lines.begin() + m + 1, lines.begin() + m + 7);
    EXPECT_EQ(fixed_entry, (std::vector<std::string>{"-1 ", " 13 ", " 7 ", " 5 ", " 0 ", " 20 "}));
    const std::vector<std::string> first_tree(lines.begin() + m + 7, lines.begin() + m + 13);
    EXPECT_EQ(first_tree, (std::vector<std::string>{" 1 ", " 1 ", " 14 ", " 5 ", " 0 ", " 5 "}));
    // Counting from the end, 7 + 8 + 3 = 18 lines hold the rates, the stocks, and the speed, birth
    // rate and first-birth mark.
    const std::vector<std::string> tail(lines.end() - 18, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" 50 ", " 25 ", " 20 ", " 5 ", " 20 ", " 5 ", " 10 ",  // rates
                                              " 500 ", " 100 ", " 0 ", " 2500 ", " 2500 ", " 2000 ", " 60 ", " 1000 ",
                                              " 30 ", " 1 ", " 0 "}));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(SavedGame, ANewGameComesBackAsItWas) {
    const ColonyState saved = new_game();
    ColonyState loaded;
    ASSERT_TRUE(parse_saved_game(saved_game_text(saved), loaded));
    EXPECT_EQ(loaded, saved);
    // Empty tree slots are written too, so slot 5 inside the list and slot 37 at its end must come
    // back as default trees, not as leftovers.
    EXPECT_EQ(loaded.trees[5], FruitTree{});
    EXPECT_EQ(loaded.trees[37], FruitTree{});
}

TEST(SavedGame, TalliesAreCountedFromTheLoadedBuildings) {
    // The last argument is the stage. The House is at stage 1 and still being built; the other
    // three are at 5, which is complete.
    ColonyState state = new_game();
    add_building(state, BuildingKind::House, 11, 2, 1);
    add_building(state, BuildingKind::Fountain, 12, 2, 5);
    add_building(state, BuildingKind::Well, 13, 2, 5);
    add_building(state, BuildingKind::Temple, 14, 2, 5);
    const std::string text = saved_game_text(state);
    // Loading goes over a different running game with a false House tally, so a load that added to
    // the old tally, or left it alone, would not give 0.
    ColonyState loaded = new_game(9);
    loaded.built_houses = 7;  // whatever the running game had
    ASSERT_TRUE(parse_saved_game(text, loaded));
    EXPECT_EQ(loaded.built_houses, 0);
    EXPECT_EQ(loaded.built_fountains, 1);
    EXPECT_EQ(loaded.built_wells, 1);
    EXPECT_EQ(loaded.built_temples, 1);
    EXPECT_EQ(loaded.buildings[2].stage, 1);

    // The unfinished House is counted once, when it completes.
    loaded.buildings[2].stage = 4;
    TurnQuantities q;
    // Enough points to take the House from stage 4 to 5 in one pass. Had the load already counted
    // it, the tally would now be 2.
    q.construction_points = 6;
    Random random(1);
    RecordingView view;
    building_pass(loaded, q, random, view);
    EXPECT_EQ(loaded.built_houses, 1);
}

TEST(SavedGame, AdviceCodesOfTheRunningGameSurviveALoad) {
    const std::string text = saved_game_text(new_game());
    ColonyState running = new_game(8);
    // The codes are not part of the file, so the parser has to carry them over from the state it
    // is given while replacing the rest.
    running.advice_codes = "78D";
    ASSERT_TRUE(parse_saved_game(text, running));
    EXPECT_EQ(running.advice_codes, "78D");
}

TEST(SavedGame, ABirthRateLoweredOnceIsWrittenAsPointNine) {
    ColonyState state = new_game();
    // Computed in single precision, as a step in the game would do it, so the last check compares
    // against the very float that was written.
    state.birth_rate = 1.0f - 0.1f;
    const std::vector<std::string> lines = lines_of(saved_game_text(state));
    EXPECT_EQ(lines[lines.size() - 2], " .9 ");
    ColonyState loaded;
    ASSERT_TRUE(parse_saved_game(join(lines), loaded));
    EXPECT_EQ(loaded.birth_rate, state.birth_rate);
}

TEST(SavedGame, ReadsTheFormsAReaderOfTheFormatAccepts) {
    const ColonyState state = new_game();
    std::vector<std::string> lines = lines_of(saved_game_text(state));
    lines[24] = "1";      // week without its blanks
    lines[25] = "   0,";  // leading blanks, a comma
    // Extra blanks behind the first founder's age are ignored, since the number ends at the first
    // blank.
    lines[28] += "  ";
    lines[lines.size() - 2] = "9.999993E-02";
    std::string text = join(lines);
    ColonyState loaded;
    ASSERT_TRUE(parse_saved_game(text, loaded));
    EXPECT_EQ(loaded.week, 1);
    EXPECT_EQ(loaded.birth_rate, 0.9999993e-1f);

    // LF-only line ends, and a last line without an end.
    std::string lf;
    for (const std::string& line : lines) lf += line + "\n";
    // Drops the last LF, so this text tests both the bare line ends and the missing final end in
    // one load.
    lf.pop_back();
    ColonyState from_lf;
    ASSERT_TRUE(parse_saved_game(lf, from_lf));
    EXPECT_EQ(from_lf, loaded);
}

// One change to an otherwise valid file: the line is replaced, removed or appended.
struct DamageCase {
    const char* what;
    std::size_t line;  // counted from 0; past the end: appended
    const char* text;  // nullptr: the line is removed
};

TEST(SavedGame, ADamagedFileChangesNothing) {
    // A new game with one House and one Well: m = 3.
    ColonyState saved = new_game();
    add_building(saved, BuildingKind::House, 11, 2, 1);
    add_building(saved, BuildingKind::Well, 12, 2, 5);
    const std::vector<std::string> lines = lines_of(saved_game_text(saved));
    // Line numbers for this colony of 20 women and 3 buildings. Slot 1 takes the six lines after
    // kM, so the House in slot 2 starts at kM + 7, the Well at kM + 13 and the trees at kM + 19.
    // Within a building the lines run kind, column, row, stage, with the cats in the sixth; adding
    // a woman or a building here moves the later positions.
    constexpr std::size_t kWoman1 = 27, kM = 27 + 220, kB2 = kM + 7, kB3 = kM + 13, kTrees = kM + 19;
    const std::size_t last = lines.size() - 1;
    // Many entries sit just outside a limit, such as week 0 and week 53. The wrong counts are in
    // range themselves but shift what follows: 21 women instead of 20 makes the reader take 11
    // more lines as a woman, so the mismatch has to be noticed further on.
    const DamageCase cases[] = {
        {"week 0", 24, " 0 "},
        {"week 53", 24, " 53 "},
        {"week not a number", 24, " one "},
        {"year below 0", 25, "-1 "},
        {"women_count 501", 26, " 501 "},
        {"women_count one more than there are", 26, " 21 "},
        {"women_count one fewer", 26, " 19 "},
        {"a blank name", kWoman1, "     "},
        {"a name of 6 letters", kWoman1, "Abcdef"},
        {"a control character in a name", kWoman1,
         "Ab\x01"
         "de"},
        {"age below 0", kWoman1 + 1, "-1 "},
        {"skill1 0", kWoman1 + 2, " 0 "},
        {"skill2 11", kWoman1 + 3, " 11 "},
        {"skill6 11", kWoman1 + 7, " 11 "},
        {"health 11", kWoman1 + 9, " 11 "},
        {"occupation 9", kWoman1 + 10, " 9 "},
        {"occupation -1", kWoman1 + 10, "-1 "},
        {"m 0", kM, " 0 "},
        {"m 241", kM, " 241 "},
        {"m one more than there are", kM, " 4 "},
        {"slot 1 not the fixed entry", kM + 1, " 3 "},
        {"the fixed entry elsewhere", kB2, "-1 "},
        {"an empty slot within the list", kB2, " 0 "},
        {"kind 9", kB2, " 9 "},
        {"column 0", kB2 + 1, " 0 "},
        {"row 25", kB2 + 2, " 25 "},
        {"stage 0", kB2 + 3, " 0 "},
        {"stage 6", kB2 + 3, " 6 "},
        {"a Well not complete", kB3 + 3, " 4 "},
        {"a Temple beyond the map's edge", kB2, " 8 "},  // 2x2 at column 11 fits; changed below
        {"negative cats", kB3 + 5, "-1 "},
        {"tree kind 5", kTrees, " 5 "},
        {"an empty tree slot with a stage", kTrees + 6 * 10 + 3, " 1 "},
        {"tree stage 0", kTrees + 3, " 0 "},
        {"countdown 90", kTrees + 4, " 90 "},
        {"birds 7", kTrees + 5, " 7 "},
        {"a negative rate", last - 17, "-1 "},
        {"a stock above the limit", last - 10, " 500001 "},
        {"a negative stock", last - 5, "-3 "},
        {"a stock too large for a long", last - 5, " 2147483648 "},
        {"speed 0", last - 2, " 0 "},
        {"speed 61", last - 2, " 61 "},
        {"birth rate above 1", last - 1, " 1.5 "},
        {"birth rate below 0", last - 1, "-.1 "},
        {"birth rate not a number", last - 1, " .x "},
        {"first-birth mark 3", last, " 3 "},
        {"the last line missing", last, nullptr},
        {"a map row missing", 3, nullptr},
        {"an extra line", last + 1, " 0 "},
        {"an empty line at the end", last + 1, ""},
        {"a map row with a control character", 0,
         "EE\x7f"
         "EE"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> damaged = lines;
        // Tested first, because an index past the end can be neither erased nor assigned. With 500
        // lines, for example, last + 1 is 500 and the text becomes a new final line.
        if (c.line >= damaged.size()) {
            damaged.push_back(c.text);
        } else if (c.text == nullptr) {
            damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(c.line));
        } else {
            damaged[c.line] = c.text;
        }
        // This case needs two changed lines: the kind alone gives a Temple at column 11, which
        // fits, so the column is moved as well.
        if (std::string(c.what) == "a Temple beyond the map's edge") damaged[kB2 + 1] = " 32 ";
        // Built afresh for each case, so a state spoiled by one failure cannot affect the next.
        ColonyState running = new_game(12);
        running.advice_codes.assign(1, '5');  // (not "= \"5\"": GCC 12 warns wrongly at -O2)
        const ColonyState before = running;
        EXPECT_FALSE(parse_saved_game(join(damaged), running));
        // The whole state is compared, so a parser that stored the early lines before finding the
        // damage would fail here, even for damage in the last line.
        EXPECT_EQ(running, before);
    }
    // The undamaged lines load, so each case above fails for its own reason.
    ColonyState loaded;
    EXPECT_TRUE(parse_saved_game(join(lines), loaded));
}

TEST(SavedGame, TreesAfterAnEmptySlotAreDamage) {
    ColonyState state = new_game();
    state.trees[6] = FruitTree{TreeKind::Apple, 6, 14, 2, 50, 0};  // slot 5 stays empty
    ColonyState running = new_game(2);
    const ColonyState before = running;
    EXPECT_FALSE(parse_saved_game(saved_game_text(state), running));
    EXPECT_EQ(running, before);
    // Moving the same tree down one slot closes the gap, and the save then loads. That shows the
    // gap was the reason for the refusal, not the tree's own values.
    state.trees[5] = state.trees[6];
    state.trees[6] = FruitTree{};
    EXPECT_TRUE(parse_saved_game(saved_game_text(state), running));
}

TEST(SavedGame, EmptyOrOversizedTextIsNoSave) {
    ColonyState running = new_game();
    const ColonyState before = running;
    EXPECT_FALSE(parse_saved_game("", running));
    // One byte over the limit. The filler has no line ends, so it could not be a save at any
    // length.
    EXPECT_FALSE(parse_saved_game(std::string(kMaxSavedGameBytes + 1, 'E'), running));
    EXPECT_EQ(running, before);
}

TEST(SavedGameFile, SaveThenLoad) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ColonyState saved = new_game();
    saved.week = 17;
    ASSERT_TRUE(save_game(saved, path));
    EXPECT_EQ(read_bytes(path), saved_game_text(saved));
    ColonyState loaded = new_game(3);
    ASSERT_TRUE(load_game(path, loaded));
    EXPECT_EQ(loaded, saved);
    // Saving again replaces the file; no temporary file stays behind.
    saved.week = 18;
    ASSERT_TRUE(save_game(saved, path));
    EXPECT_EQ(read_bytes(path), saved_game_text(saved));
    // Counts the folder's entries; a leftover temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
}

TEST(SavedGameFile, LoadingWithoutASaveChangesNothingAndCreatesNothing) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ColonyState running = new_game();
    const ColonyState before = running;
    EXPECT_FALSE(load_game(path, running));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(running, before);

    // An empty file is treated as no save, and the failed load deletes it. The pipe made below
    // depends on that, because mkfifo fails if the path is still taken.
    write_bytes(path, "");
    EXPECT_FALSE(load_game(path, running));
    EXPECT_FALSE(std::filesystem::exists(path));  // no empty file left behind
    EXPECT_EQ(running, before);

    // Neither a folder nor a pipe in its place is read (a pipe would wait for ever).
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(load_game(path, running));
    // Clears the pipe away so that a folder can be made under the same name.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(load_game(path, running));
    EXPECT_EQ(running, before);
}

TEST(SavedGameFile, AFailedSaveKeepsTheEarlierOne) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    const ColonyState first = new_game(1);
    ASSERT_TRUE(save_game(first, path));
    const std::string earlier = read_bytes(path);

    // A disk that fills up part of the way through the file.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    // Writing past the file size limit normally ends the process with SIGXFSZ. With that signal
    // ignored the write fails with an error instead, which save_game can report.
    rlimit small = old_limit;
    // Lower than the size of a save, so writing fails partway. Just the soft limit is changed,
    // which lets an ordinary user raise it again afterwards.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked after the limit is restored, so that the test's own output is
    // not cut off by it.
    const bool saved = save_game(new_game(2), path);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read_bytes(path), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);

    // A folder that does not exist, and a target that is a folder.
    EXPECT_FALSE(save_game(first, folder.file("missing/OSTMERE.SAV")));
    std::filesystem::create_directory(folder.file("taken"));
    // The earlier folder must survive and the temporary file beside it, named with .new, must be
    // gone, even though the failure comes from the target itself.
    EXPECT_FALSE(save_game(first, folder.file("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("taken")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("taken.new")));
}

TEST(SavedGameFile, ADamagedFileOnDiskChangesNothing) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    std::string text = saved_game_text(new_game());
    // Half the text breaks off long before the closing values, so the load has to fail after
    // reading a good deal of valid data.
    text.resize(text.size() / 2);
    write_bytes(path, text);
    ColonyState running = new_game(6);
    const ColonyState before = running;
    EXPECT_FALSE(load_game(path, running));
    EXPECT_EQ(running, before);
    EXPECT_EQ(read_bytes(path), text);  // left for the player to look at
}

}  // namespace
