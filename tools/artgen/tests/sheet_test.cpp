// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite sheet table: pictures go to their rectangles, and the checks
// catch overlaps, wrong sizes and "within" places that do not match.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/artgen/sheet.h"
#include "tools/artgen/text_source.h"

namespace {

// Builds small region tables and hands them to assemble_sheet with a lookup into the fixture's
// pictures, then checks either the finished pixels or the error text. Rectangles are inclusive at
// both ends, so a 20-pixel picture at 20 ends at 39. A region with a parent may lie over that
// parent, provided its picture equals the pixels already there.
SheetRegion region(const std::string& name, int x1, int y1, int x2, int y2, const std::string& parent = "") {
    SheetRegion r;
    r.name = name;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.parent = parent;
    r.origin = "sheet.txt:1";
    return r;
}

class SheetTable : public ::testing::Test {
protected:
    SheetTable() {
        pictures_["red"] = Canvas(20, 20, 40);
        pictures_["wide"] = Canvas(40, 20, 55);
        Canvas window(40, 40, 87);
        window.fill(10, 10, 19, 19, 40);  // a red square inside the window
        pictures_["window"] = window;
        pictures_["square"] = Canvas(10, 10, 40);
    }
    // The lookup returns pointers into pictures_, so it must not outlive the fixture. An unknown
    // name gives null, which assemble_sheet reports as "no picture".
    PictureLookup lookup() {
        return [this](const std::string& name) -> const Canvas* {
            const auto it = pictures_.find(name);
            return it == pictures_.end() ? nullptr : &it->second;
        };
    }
    // Turns the outcome into text: the message of a SourceError, or an empty string when the table
    // is accepted.
    std::string error_of(const std::vector<SheetRegion>& table) {
        try {
            assemble_sheet(table, lookup());
        } catch (const SourceError& e) {
            return e.what();
        }
        return "";
    }
    std::map<std::string, Canvas> pictures_;
};

}  // namespace

TEST_F(SheetTable, PutsEveryPictureAtItsRectangleOnWhite) {
    const Canvas sheet = assemble_sheet({region("red", 20, 0, 39, 19), region("wide", 600, 460, 639, 479)}, lookup());
    ASSERT_EQ(sheet.width, 640);
    ASSERT_EQ(sheet.height, 480);
    // Columns 19 and 40 are the direct neighbours of the red picture, so a shift by one in either
    // direction fails here.
    EXPECT_EQ(sheet.at(19, 0), 15);
    EXPECT_EQ(sheet.at(20, 0), 40);
    EXPECT_EQ(sheet.at(39, 19), 40);
    EXPECT_EQ(sheet.at(40, 19), 15);
    EXPECT_EQ(sheet.at(639, 479), 55);
}

TEST_F(SheetTable, RefusesOverlapsWrongSizesAndUnknownPictures) {
    // The two rectangles share the single pixel (19, 19), the smallest possible overlap.
    EXPECT_NE(error_of({region("red", 0, 0, 19, 19), region("red", 19, 19, 38, 38)}).find("overlaps"),
              std::string::npos);
    // The rectangle is 40x20 but the picture is 20x20, and the message has to name the picture's
    // size.
    EXPECT_NE(error_of({region("red", 0, 0, 39, 19)}).find("20x20"), std::string::npos);
    EXPECT_NE(error_of({region("blue", 0, 0, 19, 19)}).find("no picture"), std::string::npos);
    EXPECT_EQ(error_of({region("red", 0, 0, 19, 19), region("red", 20, 0, 39, 19)}), "") << "touching is fine";
}

TEST_F(SheetTable, WithinPlacesMustLieInsideAndMatch) {
    const SheetRegion window = region("window", 100, 100, 139, 139);
    // The red square sits at 10..19 inside the window, which starts at 100, so it matches at
    // 110..119.
    EXPECT_EQ(error_of({window, region("square", 110, 110, 119, 119, "window")}), "");
    // One column further right, sheet column 120 is window column 20, which holds 87 where the
    // square has 40.
    EXPECT_NE(error_of({window, region("square", 111, 110, 120, 119, "window")}).find("is not square"),
              std::string::npos);
    // The square would end at 144, past the window's last column and row at 139.
    EXPECT_NE(error_of({window, region("square", 135, 135, 144, 144, "window")}).find("does not lie within"),
              std::string::npos);
}
