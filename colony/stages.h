// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stage numbers shared by the buildings and the fruit trees.

#include <cstdint>

inline constexpr std::int16_t kFirstStage = 1;
inline constexpr std::int16_t kCompleteStage = 5;   // a building is complete
inline constexpr std::int16_t kFullGrownStage = 5;  // a tree bears fruit and birds
