// SPDX-License-Identifier: GPL-3.0-or-later
// Which kinds the construction menu offers as payable, over a table of
// stocks at and around every price: the colour of each kind's prices and
// whether Enter takes the order or sounds the tone.
#include <ostream>
#include <string>

#include "screens/construction_menu.h"
#include "screens/construction_table.h"
#include "tests/screens/roster_construction_fixture.h"

namespace {

using namespace screens_test;
using construction::kind_entry;

constexpr int kPayable = 10;
constexpr int kNotPayable = 2;

// The name doubles as the gtest case name, so it has to be unique and made of letters and digits.
// `payable` is read at index item - 1 and needs eight characters.
struct StockCase {
    const char* name;
    std::int32_t rocks;
    std::int32_t wood;
    // Kinds 1..8 (Fountain, Well, House, Child Center, Plant, Health Center,
    // Town Center, Temple): 'y' payable, '-' not.
    const char* payable;
};

void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }

// Tiles are 20 pixels square and count from 1, a character is 8 by 14 pixels, and the right and
// bottom edges belong to the rectangle. Ten characters at column 3, row 2 give {40, 20, 119, 33}.
Rect text_rect(construction::Tile at, std::string_view text) {
    const int x = 20 * at.column - 20;
    const int y = 20 * at.row - 20;
    return {x, y, x + 8 * static_cast<int>(text.size()) - 1, y + 13};
}

class MenuPrices : public ScreenTest, public testing::WithParamInterface<StockCase> {
protected:
    // Opening the menu puts the frame back on item 1, so item 3 takes two Downs and then Enter,
    // whatever an earlier call selected.
    MenuPass enter_on(int item) {
        open_construction_menu(context, menu);
        for (int n = 1; n < item; ++n) construction_menu_pass(context, menu, kKeyDown, KitMouse{});
        return construction_menu_pass(context, menu, kKeyEnter, KitMouse{});
    }

    ScreenContext context = screen();
    ConstructionMenu menu;
};

TEST_P(MenuPrices, PricesAreGreenExactlyWhenTheStocksPayThem) {
    const StockCase& c = GetParam();
    state.rocks = c.rocks;
    state.wood = c.wood;
    open_construction_menu(context, menu);
    for (int item = 1; item <= 8; ++item) {
        const construction::KindEntry& k = kind_entry(item);
        const bool payable = c.payable[item - 1] == 'y';
        for (const auto& [tile, text] : {std::pair{construction::rocks_tile(k), k.rocks_text},
                                         std::pair{construction::wood_tile(k), k.wood_text}}) {
            // The threshold asks for a run of glyph pixels and not a stray dot; the zero count
            // below rules out text drawn partly in the other colour. Rocks and wood share one
            // colour, so a kind short of wood alone shows its rocks price as not payable too.
            EXPECT_GT(count_colour(text_rect(tile, text), payable ? kPayable : kNotPayable), 10) << k.name_text;
            EXPECT_EQ(count_colour(text_rect(tile, text), payable ? kNotPayable : kPayable), 0) << k.name_text;
        }
    }
}

TEST_P(MenuPrices, EnterTakesTheOrderExactlyWhenTheStocksPayIt) {
    const StockCase& c = GetParam();
    state.rocks = c.rocks;
    state.wood = c.wood;
    for (int item = 1; item <= 8; ++item) {
        const bool payable = c.payable[item - 1] == 'y';
        EXPECT_EQ(enter_on(item), payable ? MenuPass::Confirmed : MenuPass::Stay) << kind_entry(item).name_text;
        // Looks at the last sound, because the log grows over the eight orders and a refused Enter
        // also plays "O1" before its "A".
        EXPECT_EQ(backend.music().back(), payable ? "O1" : "A") << kind_entry(item).name_text;
    }
    // Were a confirmed order charged here, the later items of the same case would be judged
    // against smaller stocks.
    EXPECT_EQ(state.rocks, c.rocks) << "nothing is charged in the menu";
    EXPECT_EQ(state.wood, c.wood);
}

// Most stocks sit on a price or one unit below it. At 1500 rocks, 999 wood stops before the Child
// Center and 1000 reaches it; at 3500 rocks, 1499 wood leaves out both Plant and Health Center and
// 1500 admits both. The Fountain stays payable at -5 wood, so a wood price of nothing must not be
// compared with the stock.
INSTANTIATE_TEST_SUITE_P(Stocks, MenuPrices,
                         testing::Values(StockCase{"NothingAtAll", 0, 0, "--------"},
                                         StockCase{"OneRockShortOfAFountain", 499, 100000, "--------"},
                                         StockCase{"AFountainWithoutWood", 500, 0, "y-------"},
                                         StockCase{"AFountainWithDebtsInWood", 600, -5, "y-------"},
                                         StockCase{"OneWoodShortOfAWell", 500, 99, "y-------"},
                                         StockCase{"AWellExactly", 500, 100, "yy------"},
                                         StockCase{"PlentyOfRocksNoWoodForAWell", 100000, 99, "y-------"},
                                         StockCase{"AHouseExactly", 1500, 500, "yyy-----"},
                                         StockCase{"OneWoodShortOfAChildCenter", 1500, 999, "yyy-----"},
                                         StockCase{"AChildCenterExactly", 1500, 1000, "yyyy----"},
                                         StockCase{"OneRockShortOfAHouse", 1499, 100000, "yy------"},
                                         StockCase{"OneWoodShortOfAPlant", 3500, 1499, "yyyy----"},
                                         StockCase{"APlantExactly", 3500, 1500, "yyyyyy--"},
                                         StockCase{"ATownCenterExactly", 7000, 3000, "yyyyyyy-"},
                                         StockCase{"OneRockShortOfATemple", 7999, 3500, "yyyyyyy-"},
                                         StockCase{"OneWoodShortOfATemple", 8000, 3499, "yyyyyyy-"},
                                         StockCase{"ATempleExactly", 8000, 3500, "yyyyyyyy"},
                                         StockCase{"WoodWithoutRocks", 0, 100000, "--------"}),
                         [](const testing::TestParamInfo<StockCase>& info) { return std::string(info.param.name); });

}  // namespace
