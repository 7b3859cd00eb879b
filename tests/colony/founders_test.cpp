// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "colony/founders.h"
#include "colony/new_game.h"
#include "tests/colony/colony_fixtures.h"

namespace {

bool is_vowel(char c) {
    return std::string_view("aeiou").find(static_cast<char>(std::tolower(c))) != std::string_view::npos;
}
// Counts y as a consonant, so each ASCII letter is either a vowel or a consonant and none is both.
bool is_consonant(char c) {
    return std::string_view("bcdfghjklmnpqrstvwxyz").find(static_cast<char>(std::tolower(c))) != std::string_view::npos;
}

// "c" for a consonant, "v" for a vowel.
std::string shape(const std::string& name) {
    // A character that is no letter becomes '?', which matches none of the accepted patterns, so a
    // stray blank or digit in a name fails the test too.
    std::string s;
    for (const char c : name) s += is_vowel(c) ? 'v' : is_consonant(c) ? 'c' : '?';
    return s;
}

TEST(MakeName, FollowsOneOfThreePatternsWithOnlyTheFirstLetterUpper) {
    Random random(11);
    std::set<std::string> shapes;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = make_name(random);
        // ASSERT rather than EXPECT: a wrong length ends the test here, before name[0] is read
        // from a name that could be empty.
        ASSERT_TRUE(name.size() == 4 || name.size() == 5) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (std::size_t k = 1; k < name.size(); ++k)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[k]))) << name;
        const std::string s = shape(name);
        EXPECT_TRUE(s == "cvcvc" || s == "vcvc" || s == "cvcv") << name;
        shapes.insert(s);
    }
    // The set keeps one copy of each shape, so 2000 names shrink to 3 entries only if none of the
    // patterns is missing and no other shape slipped in.
    EXPECT_EQ(shapes.size(), 3u);  // every pattern turns up
}

TEST(GeneratePopulation, FoundersStartInTheirRanges) {
    ColonyState state = empty_colony();
    Random random(5);
    generate_population(state, random);
    EXPECT_EQ(state.women_count, 0);  // the caller sets the count
    // Founders fill slots 1 to 20; slot 0 is not part of the population.
    for (int i = 1; i <= 20; ++i) {
        const Woman& w = state.women[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_GE(w.age, 31);
        EXPECT_LE(w.age, 50);
        // Each skill is paired with its lowest and highest starting value, both ends included:
        // skill1 may be 5, 6 or 7.
        const std::pair<std::int16_t, std::pair<int, int>> skills[] = {
            {w.skill1, {5, 7}}, {w.skill2, {6, 8}}, {w.skill3, {4, 6}},
            {w.skill4, {5, 7}}, {w.skill5, {4, 6}}, {w.skill6, {8, 10}},
        };
        for (const auto& [value, range] : skills) {
            EXPECT_GE(value, range.first);
            EXPECT_LE(value, range.second);
        }
        EXPECT_EQ(w.health, 10);
        EXPECT_EQ(w.occupation, Occupation::Civilian);
        // Only the founder in slot 20 starts at 10; the other nineteen hold -100.
        EXPECT_EQ(w.years_since_birth, i == 20 ? 10 : -100);
        const std::string_view name = w.name_text();
        EXPECT_TRUE(name.size() == 5);
        // The text is always five characters wide, so a 4-letter name such as "Anna" reads "Anna "
        // and its fourth character must still be a letter.
        if (name.back() == ' ') {
            EXPECT_NE(name[3], ' ');  // a 4-letter name and one blank
        }
    }
    // The slot after the last founder must still equal a default Woman, which catches a loop
    // running one too far.
    EXPECT_EQ(state.women[21], Woman{});
}

TEST(GeneratePopulation, DifferentSeedsGiveDifferentFounders) {
    ColonyState a = empty_colony(), b = empty_colony();
    Random ra(1), rb(2);
    generate_population(a, ra);
    generate_population(b, rb);
    EXPECT_NE(a.women, b.women);
}

TEST(NewGame, StartsWithTheNewGameValues) {
    // Unlike the tests above, this starts from a plain ColonyState, so the values checked below
    // come from the defaults or start_new_game, not from empty_colony.
    ColonyState state;
    Random random(3);
    start_new_game(state, fixture_map(), random);
    EXPECT_EQ(state.women_count, 20);
    EXPECT_EQ(state.week, 1);
    EXPECT_EQ(state.year, 0);
    EXPECT_EQ(used_building_slots(state), 1);
    EXPECT_EQ(state.buildings[1], (Building{BuildingKind::FixedEntry, 13, 7, 5, 0, 20}));
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(state.trees[static_cast<std::size_t>(t)].stage, 5);
        EXPECT_EQ(state.trees[static_cast<std::size_t>(t)].col, t);
        EXPECT_EQ(state.trees[static_cast<std::size_t>(t)].row, 14);
    }
    EXPECT_EQ(state.trees[5], FruitTree{});
    // Columns count from 1 but the string from 0, so the four G characters are columns 1 to 4,
    // where the trees stand.
    EXPECT_EQ(state.map_rows.rows[14].substr(0, 8), "GGGGFFFF");
}

}  // namespace
