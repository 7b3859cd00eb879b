// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the advice screen says: one hint per advice code, each on its own row
// and in its own colour, or the welcome text while there is no advice yet;
// and where the panel and its OK face stand.

#include <array>
#include <string_view>

#include "colony/colony_state.h"

namespace advice_layout {

struct Box {
    int x1, y1, x2, y2;
};
inline constexpr Box kPanel{120, 90, 519, 389};
inline constexpr int kOkX = 280;
inline constexpr int kOkY = 357;

inline constexpr int kTextColumn = 8;

struct Hint {
    char code;
    int row;
    int colour;
    std::string_view text;
};
// In the order they are drawn; each code has a row of its own, 5 + its place.
inline constexpr std::array<Hint, 13> kHints = {{
    {advice::kFarming, 6, 2, "Improve farming - more farmers/foresters"},
    {advice::kWater, 7, 9, "More water - build a well or a fountain"},
    {advice::kClothes, 8, 12, "More clothing - assign more seamstresses"},
    {advice::kWood, 9, 2, "More wood - assign more foresters"},
    {advice::kTools, 10, 12, "More tools - assign more craftswomen"},
    {advice::kLaborers, 11, 14, "Speed up construction - assign laborers"},
    {advice::kDoctors, 12, 15, "Improve health care - assign doctors"},
    {advice::kTeachers, 13, 11, "Improve education - assign teachers"},
    {advice::kNoTemple, 14, 13, "Improve nurturing - build a temple"},
    {advice::kNoChildCenter, 15, 11, "Improve education - build a child center"},
    {advice::kNoPlant, 16, 12, "Increase manufacturing - build a plant"},
    {advice::kNoHealthCenter, 17, 15, "Improve health - build a health center"},
    {advice::kHouses, 18, 15, "Improve health/comfort - build houses"},
}};

struct WelcomeLine {
    int row;
    int colour;
    std::string_view text;
};
// Row 8 stays empty between the title and the two indented paragraphs.
inline constexpr std::array<WelcomeLine, 10> kWelcome = {{
    {6, 11, "Welcome to Ostmere, by Tessaway!"},
    {7, 14, "--------------------------------"},
    {9, 15, "   You have started a new game that"},
    {10, 15, "will improve your thinking skills by"},
    {11, 15, "forcing you to create a thriving"},
    {12, 15, "community."},
    {13, 15, "   Get the women working together"},
    {14, 15, "as efficiently as possible.  More help"},
    {15, 15, "will appear as time goes on.  For"},
    {16, 15, "in-depth help, view the documentation."},
}};

}  // namespace advice_layout
