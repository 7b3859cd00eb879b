// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/viewer_invariants.h"

#include <algorithm>
#include <array>

#include "helpview/viewer_layout.h"
#include "kit/kit.h"

using namespace viewer_layout;

namespace {

// Holds the viewer's state against the pixels it has drawn and words the first disagreement as a
// message. The line counts and the page's first line come first, then the thumb's button, whose y
// decides the colours expected in each row of the scroll track. Last, the pixels around the track
// are compared with a copy the caller took earlier. Pixels are read from the kit's pages, so the
// kit must be showing the viewer that is passed in.
constexpr Frame kTrack = kScrollTrack.frame;
constexpr Box kTrackInside = kScrollTrack.interior;
constexpr int kTrackRight = kTrack.x + kTrack.width;
constexpr int kTrackBottom = kTrack.y + kTrack.height;
// Left of the frame up to the picture panel, right of it the text panel's
// own frame, below it down to the foot of the screen.
constexpr int kMargin = kBevelThickness;
// Boxes include both their corners. The frame takes the column kTrackRight and the row
// kTrackBottom, so the right and lower boxes begin one past them.
constexpr std::array<Box, 3> kSurroundings = {{
    {kTrack.x - kMargin, kTrack.y, kTrack.x - 1, kTrackBottom},
    {kTrackRight + 1, kTrack.y, kTrackRight + kMargin - 1, kTrackBottom},
    {kTrack.x - kMargin, kTrackBottom + 1, kTrackRight + kMargin - 1, kScreenHeight - 1},
}};

// Page 0 as shown (without the pointer) and the clean background of page 2.
struct Pages {
    const std::uint8_t* shown = kit_page_pixels(kShownPage);
    const std::uint8_t* clean = kit_page_pixels(kCleanPage);
};

int pixel(const std::uint8_t* page, int x, int y) { return page[y * kScreenWidth + x]; }

std::string at(int x, int y) { return " at (" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// One row of the track's inside, as it must look with the thumb's top at
// thumb_y (or no thumb: -1): the bare track, the thumb's raised top or bottom
// band, or its face (the clean background) beside its right band.
std::string broken_track_row(const Pages& pages, int y, int thumb_y) {
    // Offsets 0 to kThumbSize both belong to the thumb, one row more than its size. With a size of
    // 35 and a bevel of 3, say, offsets 0 to 2 are the top band and 33 to 35 the bottom one. Both
    // are tested before the right band, so they own the corners.
    const int from_top = y - thumb_y;
    for (int x = kTrackInside.x1; x <= kTrackInside.x2; ++x) {
        const int seen = pixel(pages.shown, x, y);
        int wanted = kScrollTrack.fill;
        const char* part = "the bare track";
        if (thumb_y >= 0 && from_top >= 0 && from_top <= kThumbSize) {
            if (from_top < kBevelThickness) {
                wanted = kRaised.top;
                part = "the thumb's top band";
            } else if (from_top > kThumbSize - kBevelThickness) {
                wanted = kRaised.bottom;
                part = "the thumb's bottom band";
            } else if (x > kThumbFaceX2) {
                wanted = kRaised.right;
                part = "the thumb's right band";
            } else {
                // The face has no colour of its own, so it is compared pixel by pixel with the
                // background at the same place.
                wanted = pixel(pages.clean, x, y);
                part = "the thumb's face";
            }
        }
        if (seen != wanted) {
            return std::string(part) + " has colour " + std::to_string(seen) + " instead of " + std::to_string(wanted) +
                   at(x, y) + (thumb_y >= 0 ? ", thumb at y " + std::to_string(thumb_y) : "");
        }
    }
    return "";
}

}  // namespace

int highest_top_line(const ViewerState& viewer) { return std::max(1, viewer.text_line_count - kPageRows + 1); }

std::vector<std::uint8_t> track_surroundings() {
    const Pages pages;
    std::vector<std::uint8_t> pixels;
    // The order of boxes, rows and columns is fixed, so two copies can be compared element by
    // element.
    for (const Box& box : kSurroundings) {
        for (int y = box.y1; y <= box.y2; ++y) {
            for (int x = box.x1; x <= box.x2; ++x)
                pixels.push_back(static_cast<std::uint8_t>(pixel(pages.shown, x, y)));
        }
    }
    return pixels;
}

std::string broken_viewer_invariant(const ViewerState& viewer, const std::vector<std::uint8_t>& surroundings_at_start) {
    const std::string place =
        "top_line " + std::to_string(viewer.top_line) + " of " + std::to_string(viewer.text_line_count) + " text lines";
    // Checked before the first line, because highest_top_line relies on text_line_count.
    if (viewer.line_count < 0 || viewer.text_line_count < 0 || viewer.text_line_count > viewer.line_count ||
        viewer.line_count > kMaxHelpLines) {
        return "line counts out of range: " + std::to_string(viewer.line_count) + " lines, " +
               std::to_string(viewer.text_line_count) + " of text";
    }
    if (viewer.top_line < 1 || viewer.top_line > highest_top_line(viewer)) {
        return place + ": outside 1.." + std::to_string(highest_top_line(viewer));
    }

    const HelpButton& thumb = viewer.button_table[kThumbButton];
    // Fails both ways: a thumb without lines, or lines without a thumb.
    if (thumb.defined != (viewer.line_count > 0)) {
        return thumb.defined ? "a thumb with no text loaded" : "no thumb for a loaded text";
    }
    // Stays -1 when there is no thumb, and every row must then show the bare track.
    int thumb_y = -1;
    if (thumb.defined) {
        if (thumb.x != kThumbX || thumb.width != kThumbSize || thumb.height != kThumbSize) {
            return "the thumb's button is not 35 by 35 at x 200";
        }
        if (thumb.y < kTrackTop || thumb.y > kThumbLowestY) {
            return "the thumb's top at y " + std::to_string(thumb.y) + " hangs off its track (" +
                   std::to_string(kTrackTop) + ".." + std::to_string(kThumbLowestY) + "), " + place;
        }
        thumb_y = thumb.y;
    }
    const Pages pages;
    for (int y = kTrackInside.y1; y <= kTrackInside.y2; ++y) {
        const std::string broken = broken_track_row(pages, y, thumb_y);
        if (!broken.empty()) return broken + ", " + place;
    }
    // The row checks stop at the track's inside, so this one catches drawing that spills past the
    // frame.
    if (track_surroundings() != surroundings_at_start) return "the picture around the scroll track changed, " + place;
    return "";
}
