// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the save file can hold comes back byte for byte, and a file damaged
// anywhere is refused without touching the running colony.

#include <gtest/gtest.h>

#include "colony/save_numbers.h"
#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"

namespace {

constexpr int kColonies = 300;

std::vector<std::size_t> line_starts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        starts.push_back(at + 2);
    starts.pop_back();  // the end of the text
    return starts;
}

TEST(SavedGameProperty, EveryColonyTheFileCanHoldSavesBackToTheSameBytes) {
    Random random(2024);
    for (int i = 0; i < kColonies; ++i) {
        ColonyState colony = random_valid_colony(random);
        colony.advice_codes = "12";
        const std::string first = saved_game_text(colony);
        ColonyState loaded;
        loaded.advice_codes = "12";
        ASSERT_TRUE(parse_saved_game(first, loaded)) << "colony " << i;
        ASSERT_EQ(saved_game_text(loaded), first) << "colony " << i;
        // Everything comes back; a single needing 8 digits comes back as its 7-digit neighbour.
        const auto exact = read_single(format_single(colony.birth_rate));
        ASSERT_TRUE(exact);
        if (*exact == colony.birth_rate) {
            EXPECT_EQ(loaded, colony) << "colony " << i;
        }
        colony.birth_rate = loaded.birth_rate;
        EXPECT_EQ(loaded, colony) << "colony " << i;
    }
}

TEST(SavedGameProperty, AFileCutShortOrWithABadNumberIsRefused) {
    Random random(77);
    for (int i = 0; i < kColonies; ++i) {
        const ColonyState colony = random_valid_colony(random);
        const std::string text = saved_game_text(colony);
        const std::vector<std::size_t> starts = line_starts(text);
        ColonyState running = random_valid_colony(random);
        running.advice_codes.assign(1, '9');
        const ColonyState before = running;

        // Cut after any whole line, or inside any line but the last (whose
        // end may go missing: a last line without an end still counts).
        const std::size_t line = static_cast<std::size_t>(random.d(static_cast<int>(starts.size())) - 1);
        EXPECT_FALSE(parse_saved_game(text.substr(0, starts[line]), running)) << "cut at line " << line;
        if (line + 1 < starts.size()) {
            const std::size_t span = starts[line + 1] - starts[line];
            const std::size_t inside = starts[line] + static_cast<std::size_t>(random.d(static_cast<int>(span))) - 1;
            EXPECT_FALSE(parse_saved_game(text.substr(0, inside), running)) << "cut inside line " << line;
        }

        // A number line that no longer holds a number (map rows and names are text).
        const int n = colony.women_count;
        std::size_t number_line = 0;
        do {
            number_line = 24 + static_cast<std::size_t>(random.d(static_cast<int>(starts.size()) - 24)) - 1;
        } while (number_line >= 27 && number_line < 27 + 11 * static_cast<std::size_t>(n) &&
                 (number_line - 27) % 11 == 0);
        const std::size_t end = text.find("\r\n", starts[number_line]);
        std::string bad = text;
        bad.replace(starts[number_line], end - starts[number_line], random.d(2) == 1 ? " x " : "");
        EXPECT_FALSE(parse_saved_game(bad, running)) << "bad number at line " << number_line;

        // A control character in a text line, and one line too many.
        std::string control = text;
        control.insert(starts[static_cast<std::size_t>(random.d(24)) - 1], 1, '\x02');
        EXPECT_FALSE(parse_saved_game(control, running));
        EXPECT_FALSE(parse_saved_game(text + " 0 \r\n", running));

        EXPECT_EQ(running, before) << "colony " << i;
    }
}

}  // namespace
