// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's one fixed screen as data: the panels and their fills, the
// buttons and their places, the topics, the text rows, the thumb, the colours.

#include <array>
#include <cstdint>
#include <string_view>

namespace viewer_layout {

// A raised frame given by its top left, width and height: it covers
// x..x+width and y..y+height.
struct Frame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An inclusive rectangle.
struct Box {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct Panel {
    Frame frame;
    Box interior;
    int fill = -1;  // -1: not filled (the background picture shows)
};

// Drawn in this order at start: frames first, then the interiors filled in
// the order of kFillOrder.
inline constexpr Panel kScreenPanel{{0, 0, 639, 479}, {}, -1};
inline constexpr Panel kTextPanel{{236, 25, 378, 429}, {240, 29, 610, 450}, 15};
inline constexpr Panel kPicturePanel{{25, 220, 150, 234}, {29, 224, 171, 450}, 15};
inline constexpr Panel kScrollTrack{{200, 97, 36, 357}, {204, 101, 232, 450}, 90};
inline constexpr std::array<Panel, 4> kFrameOrder = {kScreenPanel, kTextPanel, kPicturePanel, kScrollTrack};
inline constexpr std::array<Panel, 3> kFillOrder = {kScrollTrack, kTextPanel, kPicturePanel};

// Button numbers.
inline constexpr int kQuitButton = 1;
inline constexpr int kCultureButton = 2;
inline constexpr int kGamePlayButton = 3;
inline constexpr int kHistoryButton = 4;
inline constexpr int kUpButton = 5;
inline constexpr int kDownButton = 6;
inline constexpr int kThumbButton = 7;
inline constexpr int kFirstTopicButton = kCultureButton;
inline constexpr int kLastTopicButton = kHistoryButton;
inline constexpr int kLastFixedButton = kDownButton;

// The label of the scroll buttons and the thumb: one character of code 0,
// which keeps them from counting as blank.
inline constexpr std::string_view kArrowLabel{"\0", 1};

struct ButtonPlace {
    int index = 0;
    std::string_view label;
    std::string_view hot_key;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Defined in this order at start. Escape also chooses Quit.
inline constexpr std::array<ButtonPlace, 6> kButtons = {{
    {kHistoryButton, "History", "H", 25, 25, 150, 35},
    {kCultureButton, "Culture", "E", 25, 65, 150, 35},
    {kGamePlayButton, "Game Play", "S", 25, 105, 150, 35},
    {kQuitButton, "Quit", "Q", 25, 145, 150, 35},
    {kUpButton, kArrowLabel, std::string_view{"\0H", 2}, 200, 25, 35, 35},
    {kDownButton, kArrowLabel, std::string_view{"\0P", 2}, 200, 61, 35, 35},
}};

struct Topic {
    int button = 0;
    const char* file = "";
};
inline constexpr std::array<Topic, 3> kTopics = {{
    {kHistoryButton, "OHIS.TXT"},
    {kCultureButton, "OCUL.TXT"},
    {kGamePlayButton, "OGAM.TXT"},
}};

// The two 24x24 arrow pictures, read from where their files are shown at
// start, and drawn on the scroll buttons at the button's x + 7, y + 5.
inline constexpr const char* kArrowUpPicture = "ARR.PCX";
inline constexpr const char* kArrowDownPicture = "ARR2.PCX";
inline constexpr Box kArrowUpArea{0, 0, 23, 23};
inline constexpr Box kArrowDownArea{100, 100, 123, 123};
inline constexpr int kArrowOffsetX = 7;
inline constexpr int kArrowOffsetY = 5;
inline constexpr int kArrowTransparent = 15;

inline constexpr const char* kBackgroundPicture = "BACKGRND.PCX";
inline constexpr const char* kCursorFile = "FEMALE.QXM";
inline constexpr const char* kFontFile = "BOLD.FNT";

// Button looks: bands of the bevelled frame, label colours.
inline constexpr int kBevelThickness = 4;
struct BevelColours {
    int bottom = 0;
    int right = 0;
    int top = 0;
    int left = 0;
};
inline constexpr BevelColours kRaised{64, 65, 89, 88};
inline constexpr BevelColours kSunken{89, 88, 64, 65};
inline constexpr int kLabelOffset = 5;
inline constexpr int kLabelColour = 38;
inline constexpr int kLabelShadowColour = 84;
// Drawn sunken, the label has no letters of its own (255 draws nothing) and
// its shadow, in the label colour, is what shows.
inline constexpr int kPressedLabelColour = 255;
inline constexpr int kPressedShadowColour = 38;
inline constexpr int kLabelTransparent = 255;
inline constexpr int kLabelShadowShift = 2;
// Labels are rendered on page 1 and copied from there, as many pixel rows as
// the font is high (14 or 16), so that no descender is cut off.
inline constexpr int kLabelScratchPage = 1;
inline constexpr int kMaxLabelRows = 16;
inline constexpr int kCellWidth = 8;  // every font is 8 pixels a character
inline constexpr int kMaxLabelLength = 79;

// The help text on the text panel.
inline constexpr int kMaxHelpLines = 5000;
inline constexpr int kPageRows = 27;
// Page Up, Page Down and a click on the track move by a page less one line,
// so that the line at the edge stays in sight.
inline constexpr int kPageStepLines = kPageRows - 1;
inline constexpr int kRowX = 250;
inline constexpr int kRowTop = 20;  // row r has its top at kRowTop + kRowSpacing * r
inline constexpr int kRowSpacing = 15;
inline constexpr std::size_t kShownCharacters = 44;
inline constexpr int kTextColour = 0;
inline constexpr int kHighlightColour = 12;
inline constexpr int kPageColour = 15;
inline constexpr std::string_view kHighlightMarker = "**";
inline constexpr std::string_view kPictureMarker = "&&";
inline constexpr std::string_view kEndLine = "##END";
inline constexpr std::string_view kSeePicture = "(See picture)";
inline constexpr int kPictureX = 29;
inline constexpr int kPictureY = 224;

// The thumb: a 35x35 button on the scroll track whose face is the clean
// background behind it.
inline constexpr int kThumbX = 200;
inline constexpr int kThumbSize = 35;
inline constexpr float kTrackLength = 357.0f;
inline constexpr int kTrackTop = 97;
// The lowest thumb place that keeps the whole thumb on the track.
inline constexpr int kThumbLowestY = kTrackTop + 357 - kThumbSize;
inline constexpr int kThumbFaceX1 = 204;
inline constexpr int kThumbFaceX2 = 231;
inline constexpr int kThumbFaceTop = 4;      // face rows from thumb y + 4 ...
inline constexpr int kThumbFaceBottom = 35;  // ... to thumb y + 35

// The pages of the viewer.
inline constexpr int kShownPage = 0;
inline constexpr int kScratchPage = 1;
inline constexpr int kCleanPage = 2;

// Polling: the pause after a key, and the longest wait for a release.
inline constexpr double kKeyPauseSeconds = 0.1;
inline constexpr double kReleaseWaitSeconds = 0.1;

}  // namespace viewer_layout
