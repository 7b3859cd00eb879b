// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/map_life.h"

#include <algorithm>

#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/map_sprites.h"
#include "present/screen_page.h"
#include "present/sprite_sheet.h"
#include "present/sprites.h"
#include "present/tile_grid.h"

namespace {

using tile_grid::kTileSize;

// ---- walker ----------------------------------------------------------------

std::int16_t toggled(std::int16_t counter) { return counter == 1 ? 2 : 1; }

void take_frame(ImageBuffers& buffers, SheetRegion frame) {
    const SheetRect rect = sheet_region(frame);
    kit_block_get(rect.x1, rect.y1, rect.x2, rect.y2, buffers.tile_sprite_buffer);
}

SheetRegion jumping_frame(std::int16_t counter) { return counter == 1 ? SheetRegion::Jumping1 : SheetRegion::Jumping2; }

// ---- wanderers ----------------------------------------------------------------

// Where a wanderer may come to life: for up and down a column 11..28, for
// left and right a row 4..20.
inline constexpr int kFirstSearchColumn = 11;
inline constexpr int kSearchColumns = 18;
inline constexpr int kFirstSearchRow = 4;
inline constexpr int kSearchRows = 17;
inline constexpr float kQuarterTile = 0.25f;

bool open_land(const ColonyState& state, int column, int row) {
    const char letter = state.map_rows.at(column, row);
    return letter == map_letter::kOpenLand || letter == map_letter::kPath;
}

bool on_map(int column, int row) {
    return column >= 1 && column <= tile_grid::kColumns && row >= 1 && row <= tile_grid::kRows;
}

bool vertical(Heading heading) { return heading == Heading::Up || heading == Heading::Down; }

// The first open tile of a column (up: from the bottom; down: from the top), or 0.
int first_open_row(const ColonyState& state, int column, Heading heading) {
    for (int k = 0; k < tile_grid::kRows; ++k) {
        const int row = heading == Heading::Up ? tile_grid::kRows - k : 1 + k;
        if (open_land(state, column, row)) return row;
    }
    return 0;
}

// The first open tile of a row (left: from the right edge; right: from the left), or 0.
int first_open_column(const ColonyState& state, int row, Heading heading) {
    for (int k = 0; k < tile_grid::kColumns; ++k) {
        const int column = heading == Heading::Left ? tile_grid::kColumns - k : 1 + k;
        if (open_land(state, column, row)) return column;
    }
    return 0;
}

// Is there any line (column or row) of the search band with open land?
bool band_has_open_land(const ColonyState& state, Heading heading) {
    if (vertical(heading)) {
        for (int c = kFirstSearchColumn; c < kFirstSearchColumn + kSearchColumns; ++c) {
            if (first_open_row(state, c, heading) != 0) return true;
        }
        return false;
    }
    for (int r = kFirstSearchRow; r < kFirstSearchRow + kSearchRows; ++r) {
        if (first_open_column(state, r, heading) != 0) return true;
    }
    return false;
}

int random_below(Random& random, int n) { return tile_grid::int_part(random.next() * static_cast<float>(n)); }

// Bring an inactive wanderer to life; false when there is nowhere to put it.
bool bring_to_life(Wanderer& wanderer, const ColonyState& state, Random& random) {
    const Heading heading = static_cast<Heading>(random_below(random, 4) + 1);
    // Random lines are drawn until one has open land; only try when one does,
    // so an island without open land there cannot hang the game.
    if (!band_has_open_land(state, heading)) return false;
    // A column for headings up and down, a row for left and right; the place
    // found is the first open tile along it.
    const bool up_or_down = vertical(heading);
    int line = 0;
    int place = 0;
    while (place == 0) {
        line = up_or_down ? random_below(random, kSearchColumns) + kFirstSearchColumn
                          : random_below(random, kSearchRows) + kFirstSearchRow;
        place = up_or_down ? first_open_row(state, line, heading) : first_open_column(state, line, heading);
    }
    wanderer.x = static_cast<float>(up_or_down ? line : place);
    wanderer.y = static_cast<float>(up_or_down ? place : line);
    wanderer.heading = heading;
    wanderer.frame = 1;
    wanderer.kind = static_cast<std::int16_t>(random_below(random, 4) + 1);
    return true;
}

struct Step {
    int dx = 0;
    int dy = 0;
};

Step step_of(Heading heading) {
    switch (heading) {
    case Heading::Up: return {0, -1};
    case Heading::Down: return {0, 1};
    case Heading::Left: return {-1, 0};
    case Heading::Right: return {1, 0};
    case Heading::Inactive: break;
    }
    return {};
}

// The last column (row) a square at tile position v overlaps: the next one
// too when it stands between two.
int last_covered(float v) { return tile_grid::int_part(v) + (tile_grid::whole(v) ? 0 : 1); }

// Does the 20x20 square at (x, y) lie on open land of the map alone?
bool square_on_open_land(const ColonyState& state, float x, float y) {
    for (int c = tile_grid::int_part(x); c <= last_covered(x); ++c) {
        for (int r = tile_grid::int_part(y); r <= last_covered(y); ++r) {
            if (!on_map(c, r) || !open_land(state, c, r)) return false;
        }
    }
    return true;
}

// May it take its next quarter step? Both the square it stands on and the one
// it steps onto must lie on open land. Its look ahead on reaching a tile
// covers this, except for the first step after it came to life and for land
// built on since it looked (the construction screen places buildings on open
// land).
bool way_is_open(const Wanderer& wanderer, const ColonyState& state) {
    const Step step = step_of(wanderer.heading);
    return square_on_open_land(state, wanderer.x, wanderer.y) &&
           square_on_open_land(state, wanderer.x + kQuarterTile * static_cast<float>(step.dx),
                               wanderer.y + kQuarterTile * static_cast<float>(step.dy));
}

// Copy back from the clean background only the part of its square that lies
// on open land: a building drawn on page Shown alone (one under construction,
// or any after a load) must not lose a strip to it.
void restore_open_part(DrawContext& context, const ColonyState& state, float x, float y) {
    const int left = tile_grid::point_left(x);
    const int top = tile_grid::point_top(y);
    for (int c = tile_grid::int_part(x); c <= last_covered(x); ++c) {
        for (int r = tile_grid::int_part(y); r <= last_covered(y); ++r) {
            if (!on_map(c, r) || !open_land(state, c, r)) continue;
            const int x1 = std::max(left, tile_grid::tile_left(c));
            const int y1 = std::max(top, tile_grid::tile_top(r));
            const int x2 = std::min(left + kTileSize - 1, tile_grid::tile_left(c) + kTileSize - 1);
            const int y2 = std::min(top + kTileSize - 1, tile_grid::tile_top(r) + kTileSize - 1);
            restore_background_square(context, x1, y1, x2, y2);
        }
    }
}

// Move a quarter tile; false when the way ahead is blocked and it ends.
bool advance(Wanderer& wanderer, const ColonyState& state) {
    const auto [dx, dy] = step_of(wanderer.heading);
    if (dx == 0 && dy == 0) return false;
    wanderer.x += kQuarterTile * static_cast<float>(dx);
    wanderer.y += kQuarterTile * static_cast<float>(dy);
    wanderer.frame = toggled(wanderer.frame);
    const float moving = dx != 0 ? wanderer.x : wanderer.y;
    if (!tile_grid::whole(moving)) return true;
    // On a tile: look at the next one ahead.
    const int column = tile_grid::int_part(wanderer.x) + dx;
    const int row = tile_grid::int_part(wanderer.y) + dy;
    return on_map(column, row) && open_land(state, column, row);
}

}  // namespace

void animate_walker(DrawContext& context, Walker& walker, Random& random) {
    using namespace walker_lane;
    ImageBuffers& buffers = context.buffers;
    kit_mouse_hide();
    // Restore the square it stands on.
    restore_background_square(context, walker.x, walker.y, walker.x + kTileSize - 1, walker.y + kTileSize - 1);

    // Each test sees the state the tests before it left.
    set_active_page(ScreenPage::SpriteSheet);
    if (walker.state == WalkerState::Landed && walker.frame_counter == kLandedPasses) {
        walker.state = WalkerState::Walking;
        walker.frame_counter = 1;
    }
    if (walker.state == WalkerState::Landed) {
        take_frame(buffers, SheetRegion::Landed);
        ++walker.frame_counter;
    }
    if (walker.state == WalkerState::Falling) {
        walker.frame_counter = toggled(walker.frame_counter);
        take_frame(buffers, jumping_frame(walker.frame_counter));
        walker.y = static_cast<std::int16_t>(walker.y + kStep);
        if (walker.y > kGround) {
            walker.y = kGround;
            take_frame(buffers, SheetRegion::Landed);
            walker.state = WalkerState::Landed;
        }
    }
    if (walker.state == WalkerState::Rising) {
        walker.frame_counter = toggled(walker.frame_counter);
        take_frame(buffers, jumping_frame(walker.frame_counter));
        walker.y = static_cast<std::int16_t>(walker.y - 1);
        if (walker.y == kApex) walker.state = WalkerState::Falling;
    }
    if (walker.state == WalkerState::Walking) {
        walker.frame_counter = toggled(walker.frame_counter);
        take_frame(buffers, walker.frame_counter == 1 ? SheetRegion::Walking1 : SheetRegion::Walking2);
        walker.x = static_cast<std::int16_t>(walker.x + kStep);
        if (walker.x == kWrapAt) walker.x = 0;
        if (random_below(random, kJumpChance) + 1 == kJumpDraw) walker.state = WalkerState::Rising;
    }

    set_active_page(ScreenPage::Shown);
    kit_sprite_put(kModeSet, kSpriteTransparent, walker.x, walker.y, buffers.tile_sprite_buffer);
    kit_mouse_show();
}

void animate_wanderers(DrawContext& context, MapLife& life, const ColonyState& state, Random& random) {
    kit_mouse_hide();
    for (int w = 1; w <= kWandererCount; ++w) {
        Wanderer& wanderer = life.wanderers[static_cast<std::size_t>(w)];
        // With nowhere to come to life it stays inactive and tries again next pass.
        if (wanderer.heading == Heading::Inactive && !bring_to_life(wanderer, state, random)) continue;
        if (!way_is_open(wanderer, state)) {
            // It ends where it stands and is not drawn; only open land under it is restored.
            restore_open_part(context, state, wanderer.x, wanderer.y);
            wanderer.heading = Heading::Inactive;
            continue;
        }
        restore_tile_at_point(context, wanderer.x, wanderer.y);
        if (!advance(wanderer, state)) {
            wanderer.heading = Heading::Inactive;  // its old square is already restored
            continue;
        }
        draw_sprite_at_point(
            context, wanderer.x, wanderer.y,
            map_sprites::wanderer_sprite(wanderer.kind, static_cast<int>(wanderer.heading), wanderer.frame),
            ScreenPage::Shown);
    }
    set_active_page(ScreenPage::Shown);
    kit_mouse_show();
}

void reset_wanderers(MapLife& life) { life.wanderers.fill(Wanderer{}); }
