// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: key strings as the programs read them, order, flushing, capacity.
#include <string>

#include "tests/kit/kit_fixture.h"

namespace {

using Keyboard = KitTest;

// Keys are scripted on the backend with a time and read through the kit, which hands over one key
// string per call once its time has come, and an empty string when none waits. A test moves the
// clock with kit_delay to let later keys arrive.
TEST_F(Keyboard, KeysAreReadOneAtATimeInOrder) {
    const std::string keys[] = {"a",
                                "7",
                                std::string(kKeyUp),
                                std::string(kKeyDown),
                                std::string(kKeyLeft),
                                std::string(kKeyRight),
                                std::string(kKeyEnter),
                                std::string(kKeyEscape)};
    for (const std::string& k : keys) backend.key(0, k);
    for (const std::string& k : keys) EXPECT_EQ(kit_read_key(), k);
    EXPECT_EQ(kit_read_key(), "");
}

TEST_F(Keyboard, ExtendedKeysAreCodeZeroAndALetter) {
    EXPECT_EQ(kKeyUp.size(), 2u);
    EXPECT_EQ(kKeyUp[0], '\0');
    EXPECT_EQ(kKeyUp[1], 'H');
    EXPECT_EQ(kKeyDown[1], 'P');
    EXPECT_EQ(kKeyLeft[1], 'K');
    EXPECT_EQ(kKeyRight[1], 'M');
    EXPECT_EQ(kKeyEnter[0], 13);
    EXPECT_EQ(kKeyEscape[0], 27);
}

TEST_F(Keyboard, KeysArriveAtTheirTime) {
    backend.key(0.5, "x");
    EXPECT_EQ(kit_read_key(), "");
    kit_delay(0.5);
    EXPECT_EQ(kit_read_key(), "x");
}

TEST_F(Keyboard, FlushEmptiesWhatWasTypedSoFar) {
    backend.type(0, "abc");
    kit_read_key();  // a
    backend.key_now("d");
    backend.key(1.0, "later");  // too long to be a key: ignored
    backend.key(1.0, "e");
    // Drops b, c and d, which are due, but not e, which is due at 1.0 and has not arrived yet.
    kit_flush_keys();
    EXPECT_EQ(kit_read_key(), "");
    kit_delay(1.0);
    EXPECT_EQ(kit_read_key(), "e");
}

TEST_F(Keyboard, SixtyFourKeysWaitAndMoreAreLost) {
    for (int i = 0; i < 70; ++i) backend.key_now(std::string(1, static_cast<char>('0' + i % 10)));
    int read = 0;
    while (!kit_read_key().empty()) ++read;
    // 70 keys are due at once; the 6 beyond the 64 waiting places are lost.
    EXPECT_EQ(read, 64);
}

TEST_F(Keyboard, EmptyKeysAreIgnored) {
    // An empty string would read like no key at all, so it must not stand in front of q.
    backend.key_now("");
    backend.key_now("q");
    EXPECT_EQ(kit_read_key(), "q");
}

}  // namespace
