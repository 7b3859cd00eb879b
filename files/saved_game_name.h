// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saved game's name and the most it may hold, in one place for every
// room that names it: the game's Save and Load, a recording's copy of the
// starting save, the clean-up of leftover temporaries, the browser's copy.

#include <cstddef>

inline constexpr const char* kSavedGameFile = "OSTMERE.SAV";
// A saved colony is about 30 KiB at most; anything far larger is not one.
inline constexpr std::size_t kMaxSavedGameBytes = 1 << 20;
