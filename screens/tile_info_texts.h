// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the map inspection says about a tile, and where: the panel, its OK
// face, the landmark texts, the building and tree lines, the first-birth
// announcement.

#include <array>
#include <string_view>

namespace inspection_layout {

struct Box {
    int x1, y1, x2, y2;
};
inline constexpr Box kPanel{180, 220, 459, 339};
inline constexpr int kOkX = 280;
inline constexpr int kOkY = 300;

struct TilePlace {
    int column, row, colour;
};

inline constexpr int kWhite = 15;
inline constexpr int kNameColour = 9;

// The icon of a building or tree, drawn on the shown page.
inline constexpr int kIconColumn = 11;
inline constexpr int kIconRow = 13;

// The landmarks and open land: up to three white lines at column 11, rows 13..15.
inline constexpr int kLandmarkColumn = 11;
inline constexpr int kLandmarkFirstRow = 13;
struct Landmark {
    char letter;
    std::array<std::string_view, 3> lines;  // an empty line draws nothing
};
inline constexpr std::string_view kNothingHere = "Nothing is here!";
inline constexpr std::array<Landmark, 7> kLandmarks = {{
    {'E', {kNothingHere, "", ""}},
    {'P', {kNothingHere, "", ""}},
    {'S', {"This cliff makes Ostmere", "inaccessible to the natives", "below, and to explorers."}},
    {'C', {"This ancient castle", "was here before the", "separation."}},
    {'T', {"The forest, rich in", "resources and crucial", "for survival."}},
    {'U', {"The Tree of Unity is so", "majestic and beautiful it is", "left standing without purpose."}},
    {'M', {"This is the Main Menu.  From", "here you may access the", "various functions of the game."}},
}};

// Buildings, by the kind digit of the tile (index 1..8).
struct BuildingLook {
    int icon_sprite;
    std::string_view name;
};
inline constexpr std::array<BuildingLook, 9> kBuildingLooks = {{
    {0, ""},
    {39, "Fountain"},
    {77, "Well"},
    {5, "House"},
    {20, "Child Center"},
    {10, "Plant"},
    {15, "Health Center"},
    {25, "Town Center"},
    {30, "Temple"},
}};
inline constexpr TilePlace kBuildingName{14, 13, kNameColour};
inline constexpr TilePlace kBuildingState{14, 14, kWhite};
inline constexpr TilePlace kBuildingCount{14, 15, kWhite};
inline constexpr std::string_view kUnderConstruction = "Under Construction";
inline constexpr std::string_view kComplete = "Complete";
inline constexpr std::string_view kOccupants = "Occupants : ";
inline constexpr std::string_view kCats = "Cats : ";

// Fruit trees: the full-grown picture of the tree's kind is sprite kind + 34;
// the names are the colony's own tree names.
inline constexpr int kTreeSpriteOffset = 34;
inline constexpr TilePlace kTreeName{13, 13, kNameColour};
inline constexpr TilePlace kTreeState{13, 14, kWhite};
inline constexpr TilePlace kTreeBirds{13, 15, kWhite};
inline constexpr std::string_view kGrowing = "Growing";
inline constexpr std::string_view kFullGrown = "Full Grown";
inline constexpr std::string_view kBirds = "Birds : ";

// The colony's first birth, shown once when the weekly turn has recorded it.
inline constexpr std::array<std::string_view, 2> kAnnouncement = {"Amazing!  There has been", "a virgin birth!"};
inline constexpr int kAnnouncementTextColumn = 11;
inline constexpr int kAnnouncementFirstRow = 13;

}  // namespace inspection_layout
