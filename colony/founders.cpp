// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/founders.h"

#include <array>
#include <string_view>

#include "numbers/rounding.h"

namespace {

// Makes up the starting colony from random draws. Names are spelled letter by letter from a
// consonant-vowel pattern, while age and six skills each come from a spread and a base. Everything
// draws on one random source in a fixed sequence, so moving a line in the loop changes which
// founders a given seed produces.
constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxyz";
constexpr std::string_view kVowels = "aeiou";

// Chosen by d(3); "c" is a consonant, "v" a vowel, each with its own draw.
constexpr std::array<std::string_view, 3> kPatterns = {"cvcvc", "vcvc", "cvcv"};

// A founder's starting value: INT(r * spread) + base.
struct Draw {
    int spread;
    int base;
};
constexpr Draw kAge{20, 31};
constexpr std::array<Draw, 6> kSkills = {{{3, 5}, {3, 6}, {3, 4}, {3, 5}, {3, 4}, {3, 8}}};
constexpr std::int16_t kFounderYearsSinceBirth = -100;    // keeps founders 1..19 childless
constexpr std::int16_t kLastFounderYearsSinceBirth = 10;  // the game's first, virgin birth
constexpr std::int16_t kFullHealth = 10;

// For an age, r = 0.5 gives 10 + 31 = 41; with r from 0 up to but not including 1, ages run from
// 31 to 50.
std::int16_t draw(Random& random, Draw d) {
    return static_cast<std::int16_t>(int_floor(static_cast<double>(random.next()) * d.spread) + d.base);
}

}  // namespace

std::string make_name(Random& random) {
    const std::string_view pattern = kPatterns[static_cast<std::size_t>(random.d(3) - 1)];
    std::string name;
    for (const char letter : pattern) {
        if (letter == 'c') {
            name += kConsonants[static_cast<std::size_t>(random.d(static_cast<int>(kConsonants.size())) - 1)];
        } else {
            name += kVowels[static_cast<std::size_t>(random.d(static_cast<int>(kVowels.size())) - 1)];
        }
    }
    // ASCII arithmetic: 'b' - 'a' + 'A' is 'B'. Index 0 exists because every pattern has at least
    // four letters.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

void generate_population(ColonyState& state, Random& random) {
    for (int i = 1; i <= kFounderCount; ++i) {
        Woman& woman = state.women[static_cast<std::size_t>(i)];
        woman.set_name(make_name(random));
        woman.age = draw(random, kAge);
        woman.skill1 = draw(random, kSkills[0]);
        woman.skill2 = draw(random, kSkills[1]);
        woman.skill3 = draw(random, kSkills[2]);
        woman.skill4 = draw(random, kSkills[3]);
        woman.skill5 = draw(random, kSkills[4]);
        woman.skill6 = draw(random, kSkills[5]);
        woman.years_since_birth = kFounderYearsSinceBirth;
        woman.health = kFullHealth;
        woman.occupation = Occupation::Civilian;
    }
    // Must come after the loop, which gives woman 20 the same -100 as the others.
    state.women[kFounderCount].years_since_birth = kLastFounderYearsSinceBirth;
}
