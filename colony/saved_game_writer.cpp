// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the colony in the save file's format.

#include <algorithm>

#include "colony/save_numbers.h"
#include "colony/saved_game.h"

namespace {

// Turns a colony into the text of a save, one item a line, each ended by CR LF. Nothing labels the
// items, so their order is the format: map rows, calendar, women, buildings, trees, rates, stocks,
// then speed, birth rate and birth mark. saved_game_text owns the string; LineWriter holds only a
// reference and appends to it, so the string must outlive the writer.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : out_(out) {}
    void text(std::string_view item) { out_.append(item).append("\r\n"); }
    void number(std::int64_t value) { out_.append(format_integer(value)).append("\r\n"); }
    void single(float value) { out_.append(format_single(value)).append("\r\n"); }

private:
    std::string& out_;
};

}  // namespace

std::string saved_game_text(const ColonyState& state) {
    std::string out;
    out.reserve(32 * 1024);
    LineWriter line(out);
    for (int r = 1; r <= kMapRows; ++r) line.text(state.map_rows.rows[static_cast<std::size_t>(r)]);
    line.number(state.week);
    line.number(state.year);
    line.number(state.women_count);
    // Slots are counted from 1, and the clamp keeps the index within 1..kMaxWomen: a count of -3
    // writes no records.
    const int n = std::clamp<int>(state.women_count, 0, kMaxWomen);
    for (int i = 1; i <= n; ++i) {
        const Woman& w = state.women[static_cast<std::size_t>(i)];
        line.text(w.name_text());
        for (const std::int16_t value :
             {w.age, w.skill1, w.skill2, w.skill3, w.skill4, w.skill5, w.skill6, w.years_since_birth, w.health}) {
            line.number(value);
        }
        line.number(static_cast<std::int16_t>(w.occupation));
    }
    const int m = used_building_slots(state);
    // The count goes first because the number of building records varies; without it nothing would
    // tell where the trees begin.
    line.number(m);
    for (int b = 1; b <= m; ++b) {
        const Building& building = state.buildings[static_cast<std::size_t>(b)];
        line.number(static_cast<std::int16_t>(building.kind));
        for (const std::int16_t value :
             {building.col, building.row, building.stage, building.reserved, building.occupants}) {
            line.number(value);
        }
    }
    // Trees carry no count, so each of the kMaxTrees slots is written, unused ones too; skipping
    // one would shift the items after it.
    for (int t = 1; t <= kMaxTrees; ++t) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        line.number(static_cast<std::int16_t>(tree.kind));
        for (const std::int16_t value : {tree.col, tree.row, tree.stage, tree.countdown, tree.birds}) {
            line.number(value);
        }
    }
    for (const std::int32_t rate : {state.rate_rocks, state.rate_wood, state.rate_cotton, state.rate_fruit,
                                    state.rate_grain, state.rate_spare, state.rate_tools}) {
        line.number(rate);
    }
    for (const std::int32_t stock :
         {state.rocks, state.wood, state.cotton, state.fruit, state.grain, state.clothes, state.tools, state.water}) {
        line.number(stock);
    }
    line.number(state.speed);
    line.single(state.birth_rate);
    line.number(state.first_birth_mark);
    return out;
}
