// SPDX-License-Identifier: GPL-3.0-or-later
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

// Longer than any map row or name the game writes; a longer text line is damage.
constexpr std::size_t kMaxTextLine = kMaxMapRowLength;

// A line's text for a message: printable, and not too long to read.
std::string quoted(std::string_view line) {
    constexpr std::size_t kShown = 20;
    std::string shown = "\"";
    for (const char c : line.substr(0, kShown))
        shown += (c >= range::kFirstPrintable && c <= range::kLastPrintable) ? c : '?';
    if (line.size() > kShown) shown += "...";
    return shown + "\"";
}

// A number item's characters as the reader takes them: blanks skipped, up to
// the next blank or comma (only digits and a sign, as it was read as a number).
std::string number_as_written(std::string_view line) {
    constexpr std::size_t kShown = 30;
    const std::size_t from = std::min(line.find_first_not_of(' '), line.size());
    std::string_view number = line.substr(from);
    number = number.substr(0, number.find_first_of(" ,"));
    if (number.size() <= kShown) return std::string(number);
    return std::string(number.substr(0, kShown)) + "...";
}

// Hands out the file's lines one at a time (ended by CR LF, LF or CR; a last
// line without an end counts) and remembers the first item that failed, with
// its line.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    bool at_end() const { return rest_.empty(); }
    const std::string& reason() const { return reason_; }
    int line() const { return line_; }

    std::string text(const std::string& item) {
        const auto line = next_line(item);
        if (!line) return {};
        if (line->size() > kMaxTextLine) {
            fail(item + " is longer than " + std::to_string(kMaxTextLine) + " characters");
            return {};
        }
        for (const char c : *line) {
            if (c < range::kFirstPrintable || c > range::kLastPrintable) {
                fail(item + " holds byte " + std::to_string(static_cast<unsigned char>(c)) +
                     ", which is not a printable character");
                return {};
            }
        }
        return read_text_item(*line);
    }

    std::int64_t number(const char* item, ValueRange r) {
        const auto line = next_line(item);
        if (!line) return 0;
        const auto value = read_integer(*line, INT64_MIN, INT64_MAX);
        if (!value) {
            fail(std::string(item) + " " + quoted(*line) + " is not a number");
            return 0;
        }
        if (*value < r.lo || *value > r.hi) {
            // As the file has it: a number beyond 64 bits was read as the largest one.
            fail(std::string(item) + " " + number_as_written(*line) + " is out of range");
            return 0;
        }
        return *value;
    }
    std::int16_t integer(const char* item, ValueRange r) { return static_cast<std::int16_t>(number(item, r)); }
    std::int32_t long_number(const char* item, ValueRange r) { return static_cast<std::int32_t>(number(item, r)); }

    float single(const char* item) {
        const auto line = next_line(item);
        if (!line) return 0;
        const auto value = read_single(*line);
        if (!value) fail(std::string(item) + " " + quoted(*line) + " is not a number");
        return value.value_or(0.0f);
    }

    // Fails on the line last read (the first failure counts).
    void fail(const std::string& reason) {
        if (!ok_) return;
        ok_ = false;
        reason_ = "line " + std::to_string(line_) + ": " + reason;
    }

private:
    std::optional<std::string_view> next_line(const std::string& item) {
        if (!ok_) return std::nullopt;
        ++line_;
        if (rest_.empty()) {
            fail("the file ends before " + item);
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
    int line_ = 0;
    std::string reason_;
};

void read_woman(ItemReader& in, Woman& w) {
    const std::string name = in.text("name");
    // A blank name marks the dead, who never stay in a saved list; blanks
    // beyond the fifth character are only padding.
    const bool fits = name.find_first_not_of(' ', kNameLength) == std::string::npos;
    if (in.ok() && name.empty()) in.fail("name is blank");
    if (in.ok() && !fits)
        in.fail("name " + quoted(name) + " is longer than " + std::to_string(kNameLength) + " letters");
    w.set_name(name);
    w.age = in.integer("age", range::kAge);
    w.skill1 = in.integer("skill1", range::kSkill);
    w.skill2 = in.integer("skill2", range::kEducation);
    w.skill3 = in.integer("skill3", range::kSkill);
    w.skill4 = in.integer("skill4", range::kSkill);
    w.skill5 = in.integer("skill5", range::kSkill);
    w.skill6 = in.integer("skill6", range::kSkill);
    w.years_since_birth = in.integer("years_since_birth", range::kYearsSinceBirth);
    w.health = in.integer("health", range::kHealth);
    w.occupation = static_cast<Occupation>(in.integer("occupation", range::kOccupation));
}

// Why a building cannot stand in this slot, or empty when it can.
std::string building_misfit(const Building& b, int slot) {
    if (b.kind == BuildingKind::None) return "kind 0 is no building";
    // Slot 1 holds the fixed entry and no other slot does.
    if (slot == 1 && b.kind != BuildingKind::FixedEntry) return "slot 1 does not hold the fixed entry (kind -1)";
    if (slot != 1 && b.kind == BuildingKind::FixedEntry) return "the fixed entry (kind -1) is outside slot 1";
    // Fountains and Wells are complete when placed.
    if ((b.kind == BuildingKind::Fountain || b.kind == BuildingKind::Well) && b.stage != kCompleteStage) {
        return "a Fountain or Well is always at stage 5";
    }
    const Footprint f = building_footprint(b.kind);
    if (b.col + f.columns - 1 > kMapColumns || b.row + f.rows - 1 > kMapRows) return "it does not fit on the map";
    return {};
}

void read_building(ItemReader& in, Building& b, int slot) {
    b.kind = static_cast<BuildingKind>(in.integer("kind", range::kBuildingKind));
    b.col = in.integer("col", range::kColumn);
    b.row = in.integer("row", range::kRow);
    b.stage = in.integer("stage", range::kStage);
    b.reserved = in.integer("reserved", range::kReserved);
    b.occupants = in.integer("occupants", range::kOccupants);
    if (!in.ok()) return;
    if (const std::string misfit = building_misfit(b, slot); !misfit.empty()) {
        in.fail("building " + std::to_string(slot) + ": " + misfit);
    }
}

void read_tree(ItemReader& in, FruitTree& t, int slot, bool& list_ended) {
    t.kind = static_cast<TreeKind>(in.integer("kind", range::kTreeKind));
    t.col = in.integer("col", range::kInteger);
    t.row = in.integer("row", range::kInteger);
    t.stage = in.integer("stage", range::kInteger);
    t.countdown = in.integer("countdown", range::kInteger);
    t.birds = in.integer("birds", range::kInteger);
    if (!in.ok()) return;
    const std::string tree = "tree " + std::to_string(slot) + ": ";
    if (t.kind == TreeKind::None) {
        // Empty slots are all zero and end the list of trees.
        list_ended = true;
        if (t.col != 0 || t.row != 0 || t.stage != 0 || t.countdown != 0 || t.birds != 0) {
            in.fail(tree + "an empty slot holds values");
        }
        return;
    }
    const auto within = [](std::int16_t v, ValueRange r) { return v >= r.lo && v <= r.hi; };
    if (list_ended) {
        in.fail(tree + "a tree after an empty slot");
    } else if (!within(t.col, range::kColumn) || !within(t.row, range::kRow)) {
        in.fail(tree + "it stands outside the map");
    } else if (!within(t.stage, range::kStage) || !within(t.countdown, range::kCountdown) ||
               !within(t.birds, range::kBirds)) {
        in.fail(tree + "its stage, countdown or birds are out of range");
    }
}

}  // namespace

bool parse_saved_game(std::string_view text, ColonyState& state, std::string& why) {
    if (text.size() > kMaxSavedGameBytes) {
        why = "is larger than " + std::to_string(kMaxSavedGameBytes) + " bytes";
        return false;
    }
    ItemReader in(text);
    ColonyState fresh;  // record arrays all zero beyond what the file fills
    for (int r = 1; r <= kMapRows; ++r) {
        fresh.map_rows.rows[static_cast<std::size_t>(r)] = in.text("map row " + std::to_string(r));
    }
    fresh.week = in.integer("week", range::kWeek);
    fresh.year = in.integer("year", range::kYear);
    fresh.women_count = in.integer("women_count", range::kWomenCount);
    for (int i = 1; in.ok() && i <= fresh.women_count; ++i) read_woman(in, fresh.women[static_cast<std::size_t>(i)]);
    const int m = in.integer("the number of buildings", range::kBuildingCount);
    for (int b = 1; in.ok() && b <= m; ++b) read_building(in, fresh.buildings[static_cast<std::size_t>(b)], b);
    bool trees_ended = false;
    for (int t = 1; in.ok() && t <= kMaxTrees; ++t) {
        read_tree(in, fresh.trees[static_cast<std::size_t>(t)], t, trees_ended);
    }
    const std::pair<const char*, std::int32_t*> rates[] = {
        {"rate_rocks", &fresh.rate_rocks}, {"rate_wood", &fresh.rate_wood},   {"rate_cotton", &fresh.rate_cotton},
        {"rate_fruit", &fresh.rate_fruit}, {"rate_grain", &fresh.rate_grain}, {"rate_spare", &fresh.rate_spare},
        {"rate_tools", &fresh.rate_tools}};
    for (const auto& [item, rate] : rates) *rate = in.long_number(item, range::kRate);
    const std::pair<const char*, std::int32_t*> stocks[] = {
        {"rocks", &fresh.rocks}, {"wood", &fresh.wood},       {"cotton", &fresh.cotton}, {"fruit", &fresh.fruit},
        {"grain", &fresh.grain}, {"clothes", &fresh.clothes}, {"tools", &fresh.tools},   {"water", &fresh.water}};
    for (const auto& [item, stock] : stocks) *stock = in.long_number(item, range::kStock);
    fresh.speed = in.integer("speed", range::kSpeed);
    fresh.birth_rate = in.single("birth_rate");
    if (in.ok() && !(fresh.birth_rate >= range::kBirthRateLo && fresh.birth_rate <= range::kBirthRateHi)) {
        in.fail("birth_rate " + format_single(fresh.birth_rate) + "is out of range");
    }
    fresh.first_birth_mark = in.integer("first_birth_mark", range::kFirstBirthMark);
    if (in.ok() && !in.at_end()) {
        why = "line " + std::to_string(in.line() + 1) + ": there is more after first_birth_mark";
        return false;
    }
    if (!in.ok()) {
        why = in.reason();
        return false;
    }

    recount_building_tallies(fresh);
    fresh.advice_codes = std::move(state.advice_codes);
    state = std::move(fresh);
    return true;
}

bool parse_saved_game(std::string_view text, ColonyState& state) {
    std::string ignored;
    return parse_saved_game(text, state, ignored);
}
