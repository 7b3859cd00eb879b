// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything fixed about the roster screen in one place: where the window
// comes from and goes, the list's rows and columns, the colours, the
// controls with their click areas and keys, and the occupation buttons with
// the building each one needs.

#include <array>
#include <cstdint>
#include <string_view>

#include "colony/colony_state.h"
#include "kit/kit.h"
#include "present/pointer_input.h"
#include "present/sprite_sheet.h"

namespace roster {

// The window picture: its region of the sheet, drawn 120 left and 90 up (at
// (120,90)-(519,389)), copied in 20x20 blocks with colour 230 letting the map through.
inline constexpr SheetRect kWindowOnSheet = sheet_region(SheetRegion::RosterWindow);
inline constexpr int kWindowShiftX = 120;
inline constexpr int kWindowShiftY = 90;
inline constexpr int kBlockSize = 20;
inline constexpr int kWindowTransparent = 230;

// The list: 16 rows of 12 pixels on white.
inline constexpr ClickArea kListArea{135, 135, 460, 327};
inline constexpr int kListColour = 15;
inline constexpr int kVisibleRows = 16;
inline constexpr int kRowHeight = 12;
inline constexpr int kFirstRowTextY = 134;  // texts of the first visible row
inline constexpr int kFirstStripTop = 135;  // the strip cleared under a changed row
inline constexpr int kStripHeight = 12;
inline constexpr int kStripLeft = 136;
inline constexpr int kStripRight = 460;

inline constexpr int kSelectedColour = 12;
inline constexpr int kRowColour = 2;

// Text columns: name, occupation, then skills 1..6.
inline constexpr int kNameX = 136;
inline constexpr int kOccupationX = 203;
inline constexpr std::array<int, 6> kSkillX = {293, 321, 351, 380, 410, 438};

enum class ButtonSize { Wide, Small };

// A heading, Close, Up or Down: its click area and where its face is animated.
struct Control {
    ClickArea area;
    ButtonSize size;
    int face_x;
    int face_y;
};

inline constexpr Control kNameHeading{{131, 102, 210, 129}, ButtonSize::Wide, 131, 102};

// Sorting headings, in the order they are tested; index = sort column
// (0 the occupation, 1..6 the skills).
inline constexpr std::array<Control, 7> kSortHeadings = {{
    {{211, 102, 290, 129}, ButtonSize::Wide, 211, 102},
    {{291, 101, 319, 129}, ButtonSize::Small, 291, 101},
    {{320, 101, 348, 129}, ButtonSize::Small, 320, 101},
    {{349, 101, 377, 129}, ButtonSize::Small, 349, 101},
    {{378, 101, 406, 129}, ButtonSize::Small, 378, 101},
    {{407, 101, 435, 129}, ButtonSize::Small, 407, 101},
    {{436, 101, 464, 129}, ButtonSize::Small, 436, 101},
}};

inline constexpr Control kClose{{479, 101, 507, 129}, ButtonSize::Small, 479, 101};
inline constexpr Control kUp{{479, 131, 507, 159}, ButtonSize::Small, 479, 131};
inline constexpr Control kDown{{479, 303, 507, 331}, ButtonSize::Small, 479, 303};
inline constexpr std::string_view kCloseKey = kKeyEscape;
inline constexpr std::string_view kUpKey = kKeyUp;
inline constexpr std::string_view kDownKey = kKeyDown;
// Added for long lists: the keys that page and go to either end.
inline constexpr std::string_view kPageUpKey = kKeyPageUp;
inline constexpr std::string_view kPageDownKey = kKeyPageDown;
inline constexpr std::string_view kFirstKey = kKeyHome;
inline constexpr std::string_view kLastKey = kKeyEnd;
// The rows of the list a click bars (the rows' strips, not the area's border).
inline constexpr ClickArea kRowsArea{kStripLeft, kFirstStripTop, kStripRight,
                                     kFirstStripTop + kRowHeight* kVisibleRows - 1};

// Which occupation each button gives, and the advice the screen records when
// the building it needs (the colony's rule, colony/orders.h) is missing.
struct OccupationButton {
    std::string_view key;
    int left;  // x left..left + 28, y kOccupationTop..kOccupationBottom
    Occupation occupation;
    char advice_code;  // appended on a refusal
};

inline constexpr int kOccupationTop = 345;
inline constexpr int kOccupationBottom = 373;
inline constexpr int kSmallButtonSpan = 28;  // right edge = left + 28

inline constexpr std::array<OccupationButton, 9> kOccupationButtons = {{
    {"1", 167, Occupation::Farmer, 0},
    {"2", 196, Occupation::Forester, 0},
    {"3", 225, Occupation::Miner, 0},
    {"4", 254, Occupation::Teacher, advice::kNoChildCenter},
    {"5", 283, Occupation::Doctor, advice::kNoHealthCenter},
    {"6", 312, Occupation::Seamstress, advice::kNoPlant},
    {"7", 341, Occupation::Craftswoman, advice::kNoPlant},
    {"8", 370, Occupation::Laborer, 0},
    {"9", 399, Occupation::Civilian, 0},
}};

constexpr ClickArea occupation_area(const OccupationButton& button) {
    return {button.left, kOccupationTop, button.left + kSmallButtonSpan, kOccupationBottom};
}

// A refused assignment: octave 1, note A.
inline constexpr std::string_view kErrorTone = "O1A";

// The screen is left with the whole picture restored.
inline constexpr ClickArea kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

}  // namespace roster
