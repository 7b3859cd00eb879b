// SPDX-License-Identifier: GPL-3.0-or-later
// The roster's rows and the women behind them once the list has scrolled:
// every row shows the woman it stands for, the bar's woman is the one who
// gets the work, and each heading sorts by its own column.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "colony/roster_sort.h"
#include "screens/roster_screen.h"
#include "tests/screens/roster_construction_fixture.h"

namespace {

using namespace screens_test;

constexpr Rect kListArea{135, 135, 460, 327};

std::vector<std::uint8_t> list_pixels() {
    std::vector<std::uint8_t> pixels;
    for (int y = kListArea.y1; y <= kListArea.y2; ++y) {
        for (int x = kListArea.x1; x <= kListArea.x2; ++x) pixels.push_back(pixel(0, x, y));
    }
    return pixels;
}

// Does page 0 show the text with its top left at (x, y) in the colour? Every
// glyph pixel is in it, and no other pixel of the text's cells (the rows
// another row's letters may reach left aside).
testing::AssertionResult shows_label(std::string_view text, int x, int y, int colour) {
    kit_draw_text(kModeNone, 1, 255, text, 0, 0);
    const int width = 8 * static_cast<int>(text.size());
    const int height = kit_font_height();
    std::vector<std::uint16_t> block(kit_block_bytes_needed(width, height) / 2 + 1);
    kit_last_text_bitmap(block);
    const auto* glyphs = reinterpret_cast<const std::uint8_t*>(block.data()) + 4;
    for (int j = 1; j <= 11; ++j) {
        for (int i = 0; i < width; ++i) {
            const bool glyph = glyphs[static_cast<std::size_t>(j * width + i)] != 255;
            if (glyph != (pixel(0, x + i, y + j) == colour)) {
                return testing::AssertionFailure()
                       << '"' << text << "\" at (" << x << "," << y << "): pixel (" << x + i << "," << y + j << ")";
            }
        }
    }
    return testing::AssertionSuccess();
}

class RosterRows : public ScreenTest {
protected:
    RosterPass press(std::string_view key) {
        backend.key_now(key);
        const std::string read = kit_read_key();
        return roster_pass(context, list, read, kit_mouse_status());
    }
    RosterPass click(int x, int y) {
        backend.click(backend.now(), x, y);
        const std::string read = kit_read_key();
        return roster_pass(context, list, read, kit_mouse_status());
    }
    void press_times(std::string_view key, int times) {
        for (int n = 0; n < times; ++n) press(key);
    }
    // The list as a fresh roster of women first..last of the present colony
    // draws it with the bar on the woman `selected`: the rows that the
    // scrolled list must show.
    std::vector<std::uint8_t> fresh_list_of(int first, int last, int selected) {
        const ColonyState kept = state;
        const auto shown = page_copy(0);
        state.women_count = static_cast<std::int16_t>(last - first + 1);
        for (int i = first; i <= last; ++i) {
            state.women[static_cast<std::size_t>(i - first + 1)] = kept.women[static_cast<std::size_t>(i)];
        }
        RosterList fresh;
        open_roster(context, fresh);
        for (int n = 1; n < selected - first + 1; ++n) move_roster_selection_down(context, fresh);
        const auto pixels = list_pixels();
        state = kept;
        kit_set_active_page(0);
        kit_block_put(kModeSet, 0, 0, whole_page(shown));
        return pixels;
    }
    static std::vector<std::uint16_t> whole_page(const std::vector<std::uint8_t>& page) {
        std::vector<std::uint16_t> block(2 + page.size() / 2);
        block[0] = kScreenWidth - 1;
        block[1] = kScreenHeight - 1;
        std::copy(page.begin(), page.end(), reinterpret_cast<std::uint8_t*>(block.data() + 2));
        return block;
    }

    ScreenContext context = screen();
    RosterList list;
};

TEST_F(RosterRows, ScrolledRowsShowTheWomenTheyStandFor) {
    open_roster(context, list);
    struct Step {
        std::string_view key;
        int times;
        int top, selected;
    };
    // Down to the end, back up past the top, down a little again.
    for (const Step& step :
         {Step{kKeyDown, 19, 5, 20}, Step{kKeyUp, 17, 3, 3}, Step{kKeyDown, 16, 4, 19}, Step{kKeyUp, 1, 4, 18}}) {
        press_times(step.key, step.times);
        ASSERT_EQ(list.top, step.top);
        ASSERT_EQ(list.selected, step.selected);
        SCOPED_TRACE(testing::Message() << "women " << list.top << ".." << list.bottom << ", bar on " << list.selected);
        EXPECT_TRUE(list_pixels() == fresh_list_of(list.top, list.bottom, list.selected));
    }
}

TEST_F(RosterRows, EachColumnShowsItsOwnValueOfTheRowsWoman) {
    open_roster(context, list);
    press_times(kKeyDown, 19);  // women 5..20, the bar on woman 20
    constexpr int kSkillX[] = {293, 321, 351, 380, 410, 438};
    for (int i = list.top; i <= list.bottom; ++i) {
        const Woman& w = state.women[static_cast<std::size_t>(i)];
        const int y = 134 + 12 * (i - list.top);
        const int colour = i == list.selected ? 12 : 2;
        SCOPED_TRACE(testing::Message() << "woman " << i);
        EXPECT_TRUE(shows_label("W" + std::to_string(i), 136, y, colour));
        // Skill k of woman i is 10k + i % 10: every column its own number.
        for (int k = 1; k <= 6; ++k) {
            ASSERT_EQ(w.skill(k), 10 * k + i % 10);
            EXPECT_TRUE(shows_label(std::to_string(10 * k + i % 10), kSkillX[k - 1], y, colour)) << "skill " << k;
        }
    }
}

TEST_F(RosterRows, TheWomanUnderTheBarGetsTheWorkWhereverTheListStands) {
    state.built_plants = 1;
    open_roster(context, list);
    press_times(kKeyDown, 19);  // women 5..20, the bar on woman 20 in the last row
    press("8");
    press_times(kKeyUp, 3);  // woman 17
    press("6");
    press_times(kKeyUp, 14);  // scrolled back: women 3..18, the bar on woman 3
    press("3");
    for (int i = 1; i <= 20; ++i) {
        const Occupation expected = i == 20   ? Occupation::Laborer
                                    : i == 17 ? Occupation::Seamstress
                                    : i == 3  ? Occupation::Miner
                                              : Occupation::Civilian;
        EXPECT_EQ(state.women[static_cast<std::size_t>(i)].occupation, expected) << "woman " << i;
    }
    // The rows show the new work of the right women.
    EXPECT_TRUE(list_pixels() == fresh_list_of(3, 18, 3));
    press_times(kKeyDown, 17);
    EXPECT_TRUE(list_pixels() == fresh_list_of(5, 20, 20));
}

// ---- each heading its own column -------------------------------------------

constexpr int kSortedWomen = 7;

// Column c's key of woman i (0..6): (step * i + shift) mod 7, all different
// within a column, so that every column puts the seven women in another order.
constexpr std::array<int, 7> kKeyStep = {1, 2, 3, 4, 5, 6, 1};
constexpr std::array<int, 7> kKeyShift = {0, 0, 0, 0, 0, 0, 3};
constexpr std::int16_t key_of(int column, int woman) {
    return static_cast<std::int16_t>(
        (kKeyStep[static_cast<std::size_t>(column)] * woman + kKeyShift[static_cast<std::size_t>(column)]) %
        kSortedWomen);
}

// The names in descending order of the column's keys.
std::string expected_order(int column) {
    std::vector<int> women(kSortedWomen);
    std::iota(women.begin(), women.end(), 0);
    std::sort(women.begin(), women.end(), [&](int a, int b) { return key_of(column, a) > key_of(column, b); });
    std::string names;
    for (int w : women) names += static_cast<char>('A' + w);
    return names;
}

void set_sorting_women(ColonyState& state) {
    state.women_count = kSortedWomen;
    for (int i = 0; i < kSortedWomen; ++i) {
        Woman& w = state.women[static_cast<std::size_t>(i + 1)];
        w = Woman{};
        w.set_name(std::string(1, static_cast<char>('A' + i)));
        w.occupation = static_cast<Occupation>(key_of(0, i));
        std::int16_t* skills[] = {&w.skill1, &w.skill2, &w.skill3, &w.skill4, &w.skill5, &w.skill6};
        for (int k = 1; k <= 6; ++k) *skills[k - 1] = key_of(k, i);
    }
}

std::string order_of(const ColonyState& state) {
    std::string names;
    for (int i = 1; i <= state.women_count; ++i) names += state.women[static_cast<std::size_t>(i)].name[0];
    return names;
}

TEST(RosterSortColumns, EveryColumnSortsByItsOwnKey) {
    // The seven orders differ from each other, so a column read for another shows.
    std::vector<std::string> orders;
    for (int column = 0; column <= 6; ++column) orders.push_back(expected_order(column));
    std::vector<std::string> distinct = orders;
    std::sort(distinct.begin(), distinct.end());
    ASSERT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());

    for (std::int16_t column = 0; column <= 6; ++column) {
        ColonyState state;
        set_sorting_women(state);
        sort_roster(state, column);
        EXPECT_EQ(order_of(state), orders[static_cast<std::size_t>(column)]) << "column " << column;
    }
}

TEST_F(RosterRows, EachHeadingSortsByItsOwnColumn) {
    struct Heading {
        int x, y, column;
    };
    // Points inside the headings: the occupation's, then skills 1..6.
    constexpr Heading kHeadings[] = {{250, 115, 0}, {305, 115, 1}, {334, 115, 2}, {363, 115, 3},
                                     {392, 115, 4}, {421, 115, 5}, {450, 115, 6}};
    for (const Heading& h : kHeadings) {
        set_sorting_women(state);
        open_roster(context, list);
        click(h.x, h.y);
        EXPECT_EQ(order_of(state), expected_order(h.column)) << "heading of column " << h.column;
        EXPECT_EQ(list.top, 1);
        EXPECT_EQ(list.selected, 1);
    }
}

}  // namespace
