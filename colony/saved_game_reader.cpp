// Reading a save file: the whole file is read into a fresh colony and checked
// before the running one is replaced, so a damaged file changes nothing.

#include <algorithm>

#include "colony/save_numbers.h"
#include "colony/saved_game.h"
#include "colony/saved_game_ranges.h"
#include "colony/stages.h"
#include "colony/text_items.h"

namespace {

namespace range = saved_range;

// Hands out the file's lines one at a time (ended by CR LF, LF or CR; a last
// line without an end counts) and remembers the first item that failed.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    bool at_end() const { return rest_.empty(); }

    std::string text() {
        const auto line = next_line();
        if (!line) return {};
        std::string item = read_text_item(*line);
        const bool printable = std::all_of(item.begin(), item.end(), [](char c) {
            return c >= range::kFirstPrintable && c <= range::kLastPrintable;
        });
        if (!printable) ok_ = false;
        return item;
    }

    std::int64_t number(ValueRange r) {
        const auto line = next_line();
        if (!line) return 0;
        const auto value = read_integer(*line, r.lo, r.hi);
        if (!value) ok_ = false;
        return value.value_or(0);
    }
    std::int16_t integer(ValueRange r) { return static_cast<std::int16_t>(number(r)); }
    std::int32_t long_number(ValueRange r) { return static_cast<std::int32_t>(number(r)); }

    float single() {
        const auto line = next_line();
        if (!line) return 0;
        const auto value = read_single(*line);
        if (!value) ok_ = false;
        return value.value_or(0.0f);
    }

    void fail() { ok_ = false; }

private:
    std::optional<std::string_view> next_line() {
        if (!ok_ || rest_.empty()) {
            ok_ = false;
            return std::nullopt;
        }
        const std::size_t end = rest_.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            const std::string_view line = rest_;
            rest_ = {};
            return line;
        }
        const std::string_view line = rest_.substr(0, end);
        const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crlf ? 2 : 1));
        return line;
    }

    std::string_view rest_;
    bool ok_ = true;
};

void read_woman(ItemReader& in, Woman& w) {
    const std::string name = in.text();
    // A blank name marks the dead, who never stay in a saved list; blanks
    // beyond the fifth character are only padding.
    const bool fits = name.find_first_not_of(' ', kNameLength) == std::string::npos;
    if (name.empty() || !fits) in.fail();
    w.set_name(name);
    w.age = in.integer(range::kAge);
    w.skill1 = in.integer(range::kSkill);
    w.skill2 = in.integer(range::kEducation);
    w.skill3 = in.integer(range::kSkill);
    w.skill4 = in.integer(range::kSkill);
    w.skill5 = in.integer(range::kSkill);
    w.skill6 = in.integer(range::kSkill);
    w.years_since_birth = in.integer(range::kYearsSinceBirth);
    w.health = in.integer(range::kHealth);
    w.occupation = static_cast<Occupation>(in.integer(range::kOccupation));
}

bool building_fits(const Building& b, int slot) {
    // Slot 1 holds the fixed entry and no other slot does.
    if ((slot == 1) != (b.kind == BuildingKind::FixedEntry)) return false;
    // Fountains and Wells are complete when placed.
    if ((b.kind == BuildingKind::Fountain || b.kind == BuildingKind::Well) && b.stage != kCompleteStage) return false;
    const Footprint f = building_footprint(b.kind);
    return b.col + f.columns - 1 <= kMapColumns && b.row + f.rows - 1 <= kMapRows;
}

void read_building(ItemReader& in, Building& b, int slot) {
    b.kind = static_cast<BuildingKind>(in.integer(range::kBuildingKind));
    b.col = in.integer(range::kColumn);
    b.row = in.integer(range::kRow);
    b.stage = in.integer(range::kStage);
    b.reserved = in.integer(range::kReserved);
    b.occupants = in.integer(range::kOccupants);
    if (b.kind == BuildingKind::None || !building_fits(b, slot)) in.fail();
}

void read_tree(ItemReader& in, FruitTree& t, bool& list_ended) {
    t.kind = static_cast<TreeKind>(in.integer(range::kTreeKind));
    t.col = in.integer(range::kInteger);
    t.row = in.integer(range::kInteger);
    t.stage = in.integer(range::kInteger);
    t.countdown = in.integer(range::kInteger);
    t.birds = in.integer(range::kInteger);
    if (t.kind == TreeKind::None) {
        // Empty slots are all zero and end the list of trees.
        list_ended = true;
        if (t.col != 0 || t.row != 0 || t.stage != 0 || t.countdown != 0 || t.birds != 0) in.fail();
        return;
    }
    const auto within = [](std::int16_t v, ValueRange r) { return v >= r.lo && v <= r.hi; };
    if (list_ended || !within(t.col, range::kColumn) || !within(t.row, range::kRow) ||
        !within(t.stage, range::kStage) || !within(t.countdown, range::kCountdown) || !within(t.birds, range::kBirds)) {
        in.fail();
    }
}

}  // namespace

bool parse_saved_game(std::string_view text, ColonyState& state) {
    if (text.size() > kMaxSavedGameBytes) return false;
    ItemReader in(text);
    ColonyState fresh;  // record arrays all zero beyond what the file fills
    for (int r = 1; r <= kMapRows; ++r) fresh.map_rows.rows[static_cast<std::size_t>(r)] = in.text();
    fresh.week = in.integer(range::kWeek);
    fresh.year = in.integer(range::kYear);
    fresh.women_count = in.integer(range::kWomenCount);
    for (int i = 1; in.ok() && i <= fresh.women_count; ++i) read_woman(in, fresh.women[static_cast<std::size_t>(i)]);
    const int m = in.integer(range::kBuildingCount);
    for (int b = 1; in.ok() && b <= m; ++b) read_building(in, fresh.buildings[static_cast<std::size_t>(b)], b);
    bool trees_ended = false;
    for (int t = 1; in.ok() && t <= kMaxTrees; ++t) read_tree(in, fresh.trees[static_cast<std::size_t>(t)], trees_ended);
    for (std::int32_t* rate : {&fresh.rate_rocks, &fresh.rate_wood, &fresh.rate_cotton, &fresh.rate_fruit,
                               &fresh.rate_grain, &fresh.rate_spare, &fresh.rate_tools}) {
        *rate = in.long_number(range::kRate);
    }
    for (std::int32_t* stock : {&fresh.rocks, &fresh.wood, &fresh.cotton, &fresh.fruit, &fresh.grain,
                                &fresh.clothes, &fresh.tools, &fresh.water}) {
        *stock = in.long_number(range::kStock);
    }
    fresh.speed = in.integer(range::kSpeed);
    fresh.birth_rate = in.single();
    if (!(fresh.birth_rate >= range::kBirthRateLo && fresh.birth_rate <= range::kBirthRateHi)) in.fail();
    fresh.first_birth_mark = in.integer(range::kFirstBirthMark);
    if (!in.ok() || !in.at_end()) return false;

    recount_building_tallies(fresh);
    fresh.advice_codes = std::move(state.advice_codes);
    state = std::move(fresh);
    return true;
}
