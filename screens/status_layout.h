// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the status screen puts where: the panel, the faces copied from
// the sprite sheet, the texts with their tiles and colours, the controls in
// the order they are tested, and the two settings' limits.

#include <array>
#include <cstdint>
#include <string_view>

#include "colony/colony_state.h"
#include "present/pointer_input.h"
#include "present/sprite_sheet.h"

namespace status_layout {

struct Box {
    int x1, y1, x2, y2;
};

inline constexpr Box kPanel{120, 90, 519, 389};

// A face of the sheet copied as it is (no transparent colour) onto the panel.
struct FacePlace {
    SheetRegion face;
    int x, y;
};
// Before the OK face, in the order they are put.
inline constexpr std::array<FacePlace, 4> kSettingFaces = {{
    {SheetRegion::IncreaseFace, 130, 100},
    {SheetRegion::IncreaseFace, 130, 200},
    {SheetRegion::DecreaseFace, 130, 128},
    {SheetRegion::DecreaseFace, 130, 228},
}};
inline constexpr int kOkX = 380;
inline constexpr int kOkY = 342;
// After the OK face.
inline constexpr std::array<FacePlace, 2> kGameFileFaces = {{
    {SheetRegion::LoadFace, 380, 287},
    {SheetRegion::SaveFace, 380, 315},
}};

// A text drawn at the top-left corner of a tile.
struct TilePlace {
    int column, row, colour;
};

// The eight stocks, Rocks to Tools, each its label and then its number.
struct StockLine {
    std::string_view label;
    std::int32_t ColonyState::*stock;
    TilePlace place;
};
inline constexpr std::array<StockLine, 8> kStockLines = {{
    {"Rocks : ", &ColonyState::rocks, {19, 6, 2}},
    {"Wood  : ", &ColonyState::wood, {19, 7, 2}},
    {"Fruit : ", &ColonyState::fruit, {19, 8, 12}},
    {"Grain : ", &ColonyState::grain, {19, 9, 12}},
    {"Water : ", &ColonyState::water, {19, 10, 12}},
    {"Cotton  : ", &ColonyState::cotton, {19, 11, 9}},
    {"Clothes : ", &ColonyState::clothes, {19, 12, 9}},
    {"Tools   : ", &ColonyState::tools, {19, 13, 9}},
}};

inline constexpr std::string_view kSpeedLabel = "Speed";
inline constexpr TilePlace kSpeedLabelPlace{10, 6, 2};
inline constexpr TilePlace kSpeedValuePlace{10, 8, 10};
inline constexpr std::string_view kBirthRateLabel = "Birth Rate";
inline constexpr TilePlace kBirthRateLabelPlace{10, 11, 2};
inline constexpr TilePlace kBirthRateValuePlace{10, 13, 10};
inline constexpr std::string_view kPercent = "%";

// Where a changed setting is wiped (in the panel's colour) before it is drawn
// again. The birth rate's box reaches x 212 so that the shadow of the "%" of
// "100%" (x 211..212) goes with the rest of it.
inline constexpr Box kSpeedValueArea{180, 140, 230, 190};
inline constexpr Box kBirthRateValueArea{180, 240, 212, 270};

inline constexpr std::string_view kDateWeek = "Date : Week ";
inline constexpr std::string_view kDateYear = ", Year ";
inline constexpr TilePlace kDatePlace{8, 15, 11};
inline constexpr std::string_view kPopulationLabel = "Population         : ";
inline constexpr TilePlace kPopulationPlace{8, 16, 15};
inline constexpr std::string_view kHealthLabel = "Average Health     : ";
inline constexpr TilePlace kHealthPlace{8, 17, 15};
inline constexpr std::string_view kSkillLabel = "Average Skill      : ";
inline constexpr TilePlace kSkillPlace{8, 18, 15};
inline constexpr std::string_view kEfficiencyLabel = "Average Efficiency : ";
inline constexpr TilePlace kEfficiencyPlace{8, 19, 15};

enum class Control { Ok, Save, Load, SpeedUp, SpeedDown, BirthRateUp, BirthRateDown };
enum class ButtonSize { Wide, Small };

struct ControlArea {
    Control control;
    ClickArea area;
    ButtonSize size;
    int face_x, face_y;  // where the press animation is played
};
// In the order one pass tests them: OK and Save share the row y = 342, and
// OK is tested first there.
inline constexpr std::array<ControlArea, 7> kControls = {{
    {Control::Ok, {380, 342, 460, 369}, ButtonSize::Wide, 380, 342},
    {Control::Save, {380, 315, 460, 342}, ButtonSize::Wide, 380, 315},
    {Control::Load, {380, 287, 460, 314}, ButtonSize::Wide, 380, 287},
    {Control::SpeedUp, {130, 100, 157, 127}, ButtonSize::Small, 130, 100},
    {Control::SpeedDown, {130, 128, 157, 156}, ButtonSize::Small, 130, 128},
    {Control::BirthRateUp, {130, 200, 157, 227}, ButtonSize::Small, 130, 200},
    {Control::BirthRateDown, {130, 228, 157, 256}, ButtonSize::Small, 130, 228},
}};

// What the speaker plays when the game cannot be saved or loaded: A of octave 1.
inline constexpr std::string_view kErrorTone = "O1A";

}  // namespace status_layout
