// SPDX-License-Identifier: GPL-3.0-or-later
// The bevelled panel, the OK and Cancel faces, and the press animation.
#include "present/panels.h"

#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

using PanelTest = PresentTest;

// The panel's corners are inclusive: 180 to 459 by 220 to 339 is 280 by 120 pixels. Comparing page
// 0 with a copy taken beforehand shows that the panel reaches all four corners and paints nothing
// outside them.
TEST_F(PanelTest, BevelHasFourPixelEdgesAndItsCornerDiagonals) {
    const auto before = page_copy(0);
    draw_bevel_panel(context, 180, 220, 459, 339);
    const Rect area = changed_area(before);
    EXPECT_EQ(area.x1, 180);
    EXPECT_EQ(area.y1, 220);
    EXPECT_EQ(area.x2, 459);
    EXPECT_EQ(area.y2, 339);
    // Step i moves one pixel inwards from the rim. The probes at x 300 and y 280 lie far from the
    // corners, so just one edge can own them.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pixel(0, 300, 220 + i), panel_colour::kTop) << i;
        EXPECT_EQ(pixel(0, 180 + i, 280), panel_colour::kLeft) << i;
        EXPECT_EQ(pixel(0, 459 - i, 280), panel_colour::kRight) << i;
        EXPECT_EQ(pixel(0, 300, 339 - i), panel_colour::kBottom) << i;
        // Later edges cover the earlier ones on the diagonals.
        EXPECT_EQ(pixel(0, 180 + i, 220 + i), panel_colour::kLeft) << i;
        EXPECT_EQ(pixel(0, 459 - i, 220 + i), panel_colour::kRight) << i;
        // Both lower corners belong to the bottom edge, while the upper ones belong to the left
        // and right edges. The edges must therefore go down with the top first and the bottom
        // last.
        EXPECT_EQ(pixel(0, 180 + i, 339 - i), panel_colour::kBottom) << i;
        EXPECT_EQ(pixel(0, 459 - i, 339 - i), panel_colour::kBottom) << i;
    }
    // Just off the diagonal the earlier edge stays.
    EXPECT_EQ(pixel(0, 181, 220), panel_colour::kTop);
    EXPECT_EQ(pixel(0, 180, 221), panel_colour::kLeft);
    // The face starts four pixels in on every side.
    for (const auto& [x, y] : {std::pair{184, 224}, {455, 224}, {184, 335}, {455, 335}, {300, 280}}) {
        EXPECT_EQ(pixel(0, x, y), panel_colour::kFace) << x << "," << y;
    }
    // These probes sit one pixel outside the face: 183 is 180 + 3 and 456 is 459 - 3, the
    // innermost edge pixels. Together with the probes above they fix the edge width at exactly
    // four.
    for (const auto& [x, y] : {std::pair{183, 280}, {456, 280}, {300, 223}, {300, 336}}) {
        EXPECT_NE(pixel(0, x, y), panel_colour::kFace) << x << "," << y;
    }
}

// A face is 80 by 28, so the OK button at (280, 300) ends at (359, 327) and x 360 is the first
// column it must leave alone.
TEST_F(PanelTest, OkAndCancelFacesAreCopiedWhole) {
    // The pointer state is read first because the buttons must leave it as they found it,
    // whichever way that was.
    const bool pointer_was_visible = kit_mouse_visible();
    put_ok_button(context, 280, 300);
    put_cancel_button(context, 380, 300);
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_EQ(kit_mouse_visible(), pointer_was_visible);
    EXPECT_EQ(pixel(0, 280, 300), face_colour(SheetRegion::OkFace));
    EXPECT_EQ(pixel(0, 281, 301), kTransparent);  // no transparency for these faces
    EXPECT_EQ(pixel(0, 359, 327), face_colour(SheetRegion::OkFace));
    EXPECT_EQ(pixel(0, 360, 300), kShownColour);
    EXPECT_EQ(pixel(0, 380, 300), face_colour(SheetRegion::CancelFace));
    EXPECT_EQ(pixel(0, 459, 327), face_colour(SheetRegion::CancelFace));
}

// The release is scripted for 1.5 seconds on the virtual clock, and the call must hold the pressed
// face until then. By the time it returns the released face has replaced it, so the pressed one
// can be checked only in the copy of page 0 kept when the release was handed over.
TEST_F(PanelTest, WidePressShowsThePressedFaceUntilTheRelease) {
    kit_mouse_show();
    backend.press_mouse(0.0, 20, 70);
    backend.release_mouse(1.5, 20, 70);
    kit_mouse_status();  // the press is under way when the animation starts
    // The watched pixel is the button's top-left one. Its neighbour at (11, 62) would not do,
    // since the faces have their colour-15 pixel there and the page shows through.
    snapshotter.watch(10, 61);
    press_wide_button(context, 10, 61);
    // The clock moves in sixtieths of a second, so half a step of slack is allowed below 1.5.
    EXPECT_GT(backend.now(), 1.5 - kTick);
    // This must stop the test when it fails, because the next line reads element 0.
    ASSERT_EQ(snapshotter.seen_at_release().size(), 1u);
    EXPECT_EQ(snapshotter.seen_at_release()[0], face_colour(SheetRegion::WidePressed));
    EXPECT_EQ(pixel(0, 10, 61), face_colour(SheetRegion::WideReleased));
    EXPECT_EQ(pixel(0, 89, 88), face_colour(SheetRegion::WideReleased));
    EXPECT_EQ(pixel(0, 11, 62), kShownColour);  // the faces' colour-15 pixel shows the page
    EXPECT_EQ(pixel(0, 90, 61), kShownColour);
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(kit_mouse_visible());
}

// No mouse event is scripted, so there is no release to wait for. The call must still finish with
// the released face, and within a tenth of a second of virtual time. The small face is 29 by 29,
// which puts its last pixel at (158, 128).
TEST_F(PanelTest, SmallPressWhileReleasedEndsAtOnce) {
    kit_mouse_show();
    press_small_button(context, 130, 100);
    EXPECT_LT(backend.now(), 0.1);
    EXPECT_EQ(pixel(0, 130, 100), face_colour(SheetRegion::SmallReleased));
    EXPECT_EQ(pixel(0, 158, 128), face_colour(SheetRegion::SmallReleased));
    EXPECT_EQ(pixel(0, 159, 128), kShownColour);
    EXPECT_EQ(pixel(0, 131, 101), kShownColour);
    EXPECT_TRUE(kit_mouse_visible());
}

// The last argument, 1, scripts the right button. No kit_mouse_status call comes before the
// animation here, so the animation itself has to take in the press.
TEST_F(PanelTest, RightButtonHeldAlsoKeepsThePressedFace) {
    backend.press_mouse(0.0, 20, 70, 1);
    backend.release_mouse(0.8, 20, 70, 1);
    snapshotter.watch(10, 61);
    press_wide_button(context, 10, 61);
    EXPECT_GT(backend.now(), 0.8 - kTick);
    ASSERT_EQ(snapshotter.seen_at_release().size(), 1u);
    EXPECT_EQ(snapshotter.seen_at_release()[0], face_colour(SheetRegion::WidePressed));
}

}  // namespace
