// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sprite sheet (page 2): the numbered sprite table and the fixed regions
// that hold the walker frames, the button faces and the roster window. Every
// rectangle the game copies from the sheet is in one of the two tables below.

#include <array>
#include <cstddef>
#include <cstdint>

struct SheetRect {
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;

    constexpr int width() const { return x2 - x1 + 1; }
    constexpr int height() const { return y2 - y1 + 1; }
    friend constexpr bool operator==(const SheetRect&, const SheetRect&) = default;
};

// A run of sprite numbers laid out side by side in one strip of the sheet:
// sprite n has x1 = left + width * (n - first), y1 = top.
struct SpriteGroup {
    std::int16_t first;
    std::int16_t last;
    std::int16_t width;
    std::int16_t height;
    std::int16_t left;
    std::int16_t top;
};

inline constexpr std::array<SpriteGroup, 16> kSpriteGroups = {{
    {1, 5, 20, 20, 0, 0},       // House, stages 1..5
    {6, 10, 40, 20, 0, 20},     // Plant, stages 1..5
    {11, 15, 40, 20, 0, 40},    // Health Center, stages 1..5
    {16, 20, 40, 40, 0, 60},    // Child Center, stages 1..5
    {21, 25, 40, 40, 0, 100},   // Town Center, stages 1..5
    {26, 30, 40, 40, 0, 140},   // Temple, stages 1..5
    {31, 34, 20, 20, 0, 180},   // young fruit tree, growth stages 1..4
    {35, 38, 20, 20, 0, 200},   // full-grown fruit tree of tree kind 1..4
    {39, 39, 20, 20, 0, 220},   // Fountain
    {40, 43, 20, 20, 0, 180},   // the same pictures as 31..34
    {45, 52, 20, 20, 0, 260},   // wanderer kind 1
    {53, 60, 20, 20, 0, 280},   // wanderer kind 2
    {61, 68, 20, 20, 0, 300},   // wanderer kind 3
    {69, 76, 20, 20, 0, 320},   // wanderer kind 4
    {77, 77, 20, 20, 20, 220},  // Well
    {78, 78, 20, 20, 40, 220},  // marker: the chosen building may not stand here
}};

// Store the rectangle of a sprite number. A number without an entry (44, and
// everything outside 1..78) leaves the rectangle as it was and returns false.
constexpr bool sprite_sheet_rect(int sprite, SheetRect& rect) {
    for (const SpriteGroup& group : kSpriteGroups) {
        if (sprite < group.first || sprite > group.last) continue;
        const int x1 = group.left + group.width * (sprite - group.first);
        rect = SheetRect{static_cast<std::int16_t>(x1), group.top, static_cast<std::int16_t>(x1 + group.width - 1),
                         static_cast<std::int16_t>(group.top + group.height - 1)};
        return true;
    }
    return false;
}

// The fixed regions of the sheet.
enum class SheetRegion : std::size_t {
    Walking1,
    Walking2,
    Jumping1,
    Jumping2,
    Landed,
    WideReleased,
    WidePressed,
    SmallReleased,
    SmallPressed,
    OkFace,
    CancelFace,
    LoadFace,      // status screen, wide
    SaveFace,      // status screen, wide
    IncreaseFace,  // status screen, small
    DecreaseFace,  // status screen, small
    RosterWindow,  // the roster screen's 400x300 window picture
    Count,
};

inline constexpr std::array<SheetRect, static_cast<std::size_t>(SheetRegion::Count)> kSheetRegions = {{
    {0, 240, 19, 259},     // walker, walking 1
    {20, 240, 39, 259},    // walker, walking 2
    {40, 240, 59, 259},    // walker, jumping 1
    {60, 240, 79, 259},    // walker, jumping 2
    {80, 240, 99, 259},    // walker, landed
    {560, 0, 639, 27},     // wide button 80x28, released
    {560, 28, 639, 55},    // wide button, pressed
    {560, 57, 588, 85},    // small button 29x29, released
    {560, 87, 588, 115},   // small button, pressed
    {79, 382, 158, 409},   // OK
    {78, 416, 157, 443},   // Cancel
    {12, 349, 91, 376},    // Load
    {119, 349, 198, 376},  // Save
    {599, 221, 627, 249},  // increase
    {599, 393, 627, 421},  // decrease
    {240, 180, 639, 479},  // roster window
}};

constexpr SheetRect sheet_region(SheetRegion region) { return kSheetRegions[static_cast<std::size_t>(region)]; }
