// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a saved game may hold: what the game's own rules can produce.
// A file with anything outside these is taken as damaged and not loaded.

#include <cstdint>

struct ValueRange {
    std::int64_t lo;
    std::int64_t hi;
};

namespace saved_range {
inline constexpr ValueRange kInteger{-32768, 32767};
inline constexpr ValueRange kWeek{1, 52};
inline constexpr ValueRange kYear{0, 32767};
inline constexpr ValueRange kWomenCount{0, 500};
inline constexpr ValueRange kAge{0, 32767};
inline constexpr ValueRange kSkill{1, 10};      // skills 1 and 3..6
inline constexpr ValueRange kEducation{0, 10};  // skill 2
inline constexpr ValueRange kYearsSinceBirth = kInteger;
inline constexpr ValueRange kHealth{0, 10};
inline constexpr ValueRange kOccupation{0, 8};
inline constexpr ValueRange kBuildingCount{1, 240};
inline constexpr ValueRange kBuildingKind{-1, 8};
inline constexpr ValueRange kColumn{1, 32};
inline constexpr ValueRange kRow{1, 24};
inline constexpr ValueRange kStage{1, 5};
inline constexpr ValueRange kReserved = kInteger;
inline constexpr ValueRange kOccupants{0, 32767};
inline constexpr ValueRange kTreeKind{0, 4};
inline constexpr ValueRange kCountdown{0, 89};
inline constexpr ValueRange kBirds{0, 6};
inline constexpr ValueRange kRate{0, 2147483647};
inline constexpr ValueRange kStock{0, 500000};
inline constexpr ValueRange kSpeed{1, 60};
inline constexpr ValueRange kFirstBirthMark{0, 2};
inline constexpr float kBirthRateLo = 0.0f;
inline constexpr float kBirthRateHi = 1.0f;
// Map rows and names: printable characters only.
inline constexpr char kFirstPrintable = ' ';
inline constexpr char kLastPrintable = '~';
}  // namespace saved_range
