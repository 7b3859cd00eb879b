// SPDX-License-Identifier: GPL-3.0-or-later
// Music strings: what the game plays, the rest of the language, and what
// reaches the backend.
#include <cmath>

#include "kit/music_parser.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Feeds music strings to the parser and compares the frequency and length of the resulting tones
// with a table, then checks that strings played through the kit arrive at the backend. The octave
// lives in a settings object that the parser updates, so the order of calls matters: a string
// without notes still changes how the next one sounds. The later tests see the same carry-over
// through the kit, where choosing a backend ends it.
struct Tone {
    double hz, seconds;
};

struct MusicCase {
    const char* music;
    std::vector<Tone> tones;
};

// Octave 0 has its A at 55 Hz; an octave doubles it and a semitone multiplies it by the twelfth
// root of two. O3C lies nine semitones below its A: 55 * 2^(3 - 9/12), about 261.63 Hz.
double semitones_above_a(int octave, int n) { return 55.0 * std::pow(2.0, octave + n / 12.0); }

TEST(MusicParser, StringsTurnIntoTones) {
    const MusicCase cases[] = {
        {"O1A", {{110.0, 0.5}}},
        {"o1a", {{110.0, 0.5}}},
        {"O2A", {{220.0, 0.5}}},
        {"O0A", {{55.0, 0.5}}},
        {"A", {{880.0, 0.5}}},  // octave 4 until one is set
        {"O3C", {{semitones_above_a(3, -9), 0.5}}},
        {"O1A#", {{semitones_above_a(1, 1), 0.5}}},
        {"O1A+", {{semitones_above_a(1, 1), 0.5}}},
        {"O1A-", {{semitones_above_a(1, -1), 0.5}}},
        {"O1A8", {{110.0, 0.25}}},
        {"O1A.", {{110.0, 0.75}}},
        {"O1L8AB", {{110.0, 0.25}, {semitones_above_a(1, 2), 0.25}}},
        {"T60O1A", {{110.0, 1.0}}},
        {"O1A>A<<A", {{110.0, 0.5}, {220.0, 0.5}, {55.0, 0.5}}},
        {"P4", {{0.0, 0.5}}},
        {"N34N0", {{220.0, 0.5}, {0.0, 0.5}}},
        {"MFO1 A", {{110.0, 0.5}}},
        {"O9L0T5O1A", {{110.0, 0.5}}},  // values out of range are skipped
        {"", {}},
        {"XYZ", {}},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.music);
        KitMusicSettings settings;
        const auto tones = kit_parse_music(c.music, settings);
        // The sizes must match first, since the loop indexes both lists.
        ASSERT_EQ(tones.size(), c.tones.size());
        for (std::size_t i = 0; i < tones.size(); ++i) {
            EXPECT_NEAR(tones[i].frequency_hz, c.tones[i].hz, 1e-6);
            EXPECT_NEAR(tones[i].seconds, c.tones[i].seconds, 1e-9);
        }
    }
}

TEST(MusicParser, SettingsPersistFromOneStringToTheNext) {
    KitMusicSettings settings;
    EXPECT_TRUE(kit_parse_music("O1", settings).empty());
    const auto tones = kit_parse_music("A", settings);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].frequency_hz, 110.0, 1e-6);
    EXPECT_NEAR(tones[0].seconds, 0.5, 1e-9);
}

using Speaker = KitTest;

TEST_F(Speaker, MusicAndBellReachTheBackend) {
    kit_play_music("O1");
    kit_play_music("A");
    kit_bell();
    ASSERT_EQ(backend.music().size(), 2u);
    EXPECT_EQ(backend.music()[0], "O1");
    EXPECT_EQ(backend.music()[1], "A");
    // O1 sounds nothing, so two strings give one tone.
    ASSERT_EQ(backend.tones().size(), 1u);
    EXPECT_NEAR(backend.tones()[0].frequency_hz, 110.0, 1e-6);
    EXPECT_NEAR(backend.tones()[0].seconds, 0.5, 1e-9);
    EXPECT_EQ(backend.bell_count(), 1);
}

TEST_F(Speaker, ChoosingABackendResetsTheOctave) {
    kit_play_music("O1");
    // Even the same backend counts as a new choice: A is back at 55 * 2^4 = 880 Hz, not the 110 Hz
    // of O1.
    kit_use_backend(backend);
    kit_play_music("A");
    EXPECT_NEAR(backend.tones().back().frequency_hz, 880.0, 1e-6);
}

}  // namespace
