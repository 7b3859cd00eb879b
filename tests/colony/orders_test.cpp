// SPDX-License-Identifier: GPL-3.0-or-later
// The player's orders as the colony's rules: an occupation is given only with
// its building complete; a building is placed only when it can be paid, on
// open land under its whole footprint, into a free slot, and then it is
// charged, recorded and (Fountains and Wells) counted at once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "colony/advice_orders.h"
#include "colony/orders.h"
#include "colony/setting_orders.h"
#include "tests/colony/colony_fixtures.h"

namespace {

// --- Occupations -----------------------------------------------------------

struct OccupationCase {
    std::string name;
    Occupation occupation;
    BuildingKind completed;  // the one building completed in the colony (None: none)
    OccupationOutcome outcome;
};

// Failing cases name themselves, not their bytes.
void PrintTo(const OccupationCase& c, std::ostream* os) { *os << c.name; }

class OccupationOrder : public ::testing::TestWithParam<OccupationCase> {};

TEST_P(OccupationOrder, IsGivenOnlyWithItsBuildingComplete) {
    const OccupationCase& c = GetParam();
    ColonyState state = empty_colony();
    add_women(state, 3, make_woman(30, Occupation::Miner));
    if (c.completed != BuildingKind::None) ++*building_tally(state, c.completed);
    const std::string advice_before = state.advice_codes;

    EXPECT_EQ(give_occupation(state, 2, c.occupation), c.outcome);
    const bool given = c.outcome == OccupationOutcome::Given;
    EXPECT_EQ(state.women[2].occupation, given ? c.occupation : Occupation::Miner);
    // Only the woman named is changed, and the screens alone record advice.
    EXPECT_EQ(state.women[1].occupation, Occupation::Miner);
    EXPECT_EQ(state.women[3].occupation, Occupation::Miner);
    EXPECT_EQ(state.advice_codes, advice_before);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OccupationOrder,
    ::testing::Values(
        OccupationCase{"FarmerNeedsNothing", Occupation::Farmer, BuildingKind::None, OccupationOutcome::Given},
        OccupationCase{"LaborerNeedsNothing", Occupation::Laborer, BuildingKind::None, OccupationOutcome::Given},
        OccupationCase{"CivilianNeedsNothing", Occupation::Civilian, BuildingKind::None, OccupationOutcome::Given},
        OccupationCase{"TeacherWithoutChildCenter", Occupation::Teacher, BuildingKind::None,
                       OccupationOutcome::BuildingMissing},
        OccupationCase{"TeacherWithAPlantOnly", Occupation::Teacher, BuildingKind::Plant,
                       OccupationOutcome::BuildingMissing},
        OccupationCase{"TeacherWithChildCenter", Occupation::Teacher, BuildingKind::ChildCenter,
                       OccupationOutcome::Given},
        OccupationCase{"DoctorWithoutHealthCenter", Occupation::Doctor, BuildingKind::ChildCenter,
                       OccupationOutcome::BuildingMissing},
        OccupationCase{"DoctorWithHealthCenter", Occupation::Doctor, BuildingKind::HealthCenter,
                       OccupationOutcome::Given},
        OccupationCase{"SeamstressWithoutPlant", Occupation::Seamstress, BuildingKind::HealthCenter,
                       OccupationOutcome::BuildingMissing},
        OccupationCase{"SeamstressWithPlant", Occupation::Seamstress, BuildingKind::Plant, OccupationOutcome::Given},
        OccupationCase{"CraftswomanWithoutPlant", Occupation::Craftswoman, BuildingKind::None,
                       OccupationOutcome::BuildingMissing},
        OccupationCase{"CraftswomanWithPlant", Occupation::Craftswoman, BuildingKind::Plant, OccupationOutcome::Given}),
    [](const auto& info) { return info.param.name; });

TEST(OccupationOrderTarget, OnlyWomenOfThePopulationCanBeGivenWork) {
    ColonyState state = empty_colony();
    add_women(state, 2, make_woman(30, Occupation::Civilian));
    EXPECT_EQ(give_occupation(state, 0, Occupation::Farmer), OccupationOutcome::NoSuchWoman);
    EXPECT_EQ(give_occupation(state, 3, Occupation::Farmer), OccupationOutcome::NoSuchWoman);
    EXPECT_EQ(state.women[3].occupation, Occupation::Civilian);
    EXPECT_EQ(give_occupation(state, 2, Occupation::Farmer), OccupationOutcome::Given);
}

// --- Placements ------------------------------------------------------------

struct PlacementCase {
    std::string name;
    BuildingKind kind;
    int column, row;
    std::int32_t rocks, wood;
    int slots_in_use;  // building slots taken before the order (slot 1 is the fixed entry)
    PlacementOutcome outcome;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementOrder : public ::testing::TestWithParam<PlacementCase> {};

// A colony with a Well at (12, 5) and a Temple at (20, 8)-(21, 9) on the
// test island, so that a footprint reaching onto another building is tried
// with buildings of several kinds around.
ColonyState colony_with_neighbours(const PlacementCase& c) {
    ColonyState state = empty_colony();
    state.rocks = 20000;
    state.wood = 20000;
    EXPECT_EQ(place_building(state, BuildingKind::Well, 12, 5).outcome, PlacementOutcome::Placed);
    EXPECT_EQ(place_building(state, BuildingKind::Temple, 20, 8).outcome, PlacementOutcome::Placed);
    // Further records far from the places tried, up to the slots the case wants in use.
    while (used_building_slots(state) < c.slots_in_use) add_building(state, BuildingKind::House, 30, 20, 1);
    state.rocks = c.rocks;
    state.wood = c.wood;
    return state;
}

TEST_P(PlacementOrder, IsPlacedOnlyWhenPaidForOnOpenLandIntoAFreeSlot) {
    const PlacementCase& c = GetParam();
    ColonyState state = colony_with_neighbours(c);
    ColonyState before = state;

    const PlacementResult result = place_building(state, c.kind, c.column, c.row);
    ASSERT_EQ(result.outcome, c.outcome);
    if (c.outcome != PlacementOutcome::Placed) {
        EXPECT_EQ(result.slot, 0);
        EXPECT_TRUE(state == before) << "a refused order changes nothing";
        return;
    }
    // The charge, the record in the first free slot, the map under the whole footprint.
    const BuildingPrice price = building_price(c.kind);
    EXPECT_EQ(state.rocks, c.rocks - price.rocks);
    EXPECT_EQ(state.wood, c.wood - price.wood);
    EXPECT_EQ(result.slot, c.slots_in_use + 1);
    const Building& b = state.buildings[static_cast<std::size_t>(result.slot)];
    const bool at_once = c.kind == BuildingKind::Fountain || c.kind == BuildingKind::Well;
    EXPECT_EQ(b, (Building{c.kind, static_cast<std::int16_t>(c.column), static_cast<std::int16_t>(c.row),
                           static_cast<std::int16_t>(at_once ? 5 : 1), 4, 0}));
    const Footprint f = building_footprint(c.kind);
    const char digit = static_cast<char>('0' + static_cast<int>(c.kind));
    int digits = 0;
    for (int r = 1; r <= kMapRows; ++r) {
        for (int col = 1; col <= kMapColumns; ++col) {
            const bool inside = col >= c.column && col < c.column + f.columns && r >= c.row && r < c.row + f.rows;
            const char expected = inside ? digit : before.map_rows.at(col, r);
            EXPECT_EQ(state.map_rows.at(col, r), expected) << col << "," << r;
            digits += inside;
        }
    }
    EXPECT_EQ(digits, f.columns * f.rows);
    // Fountains and Wells count at once; the rest when they are completed.
    for (int k = 1; k <= 8; ++k) {
        const auto kind = static_cast<BuildingKind>(k);
        const int added = (kind == c.kind && at_once) ? 1 : 0;
        EXPECT_EQ(*building_tally(state, kind), *building_tally(before, kind) + added) << "tally of kind " << k;
    }
}

constexpr PlacementOutcome kPlaced = PlacementOutcome::Placed;

INSTANTIATE_TEST_SUITE_P(
    Orders, PlacementOrder,
    ::testing::Values(
        // Accepted, each with its own charge.
        PlacementCase{"FountainCostsOnlyRocks", BuildingKind::Fountain, 14, 3, 500, 0, 3, kPlaced},
        PlacementCase{"WellCountsAtOnce", BuildingKind::Well, 14, 3, 600, 150, 3, kPlaced},
        PlacementCase{"HouseStartsAtItsFirstStage", BuildingKind::House, 13, 5, 1500, 500, 3, kPlaced},
        PlacementCase{"PlantBesideTheWell", BuildingKind::Plant, 13, 5, 3500, 1500, 3, kPlaced},
        PlacementCase{"TempleOnFourOpenTiles", BuildingKind::Temple, 22, 8, 8000, 3500, 3, kPlaced},
        PlacementCase{"TownCenterIntoTheLastSlot", BuildingKind::TownCenter, 13, 12, 7000, 3000, 239, kPlaced},
        // Refused on the price: short by one rock or one piece of wood.
        PlacementCase{"FountainShortOfRocks", BuildingKind::Fountain, 14, 3, 499, 9999, 3, PlacementOutcome::CannotPay},
        PlacementCase{"WellShortOfWood", BuildingKind::Well, 14, 3, 9999, 99, 3, PlacementOutcome::CannotPay},
        PlacementCase{"TempleShortOfRocks", BuildingKind::Temple, 22, 8, 7999, 3500, 3, PlacementOutcome::CannotPay},
        // Refused on the land: any tile of the footprint not open land.
        PlacementCase{"HouseOnTheWell", BuildingKind::House, 12, 5, 9999, 9999, 3, PlacementOutcome::LandNotFree},
        PlacementCase{"PlantWhoseRightHalfIsTheWell", BuildingKind::Plant, 11, 5, 9999, 9999, 3,
                      PlacementOutcome::LandNotFree},
        PlacementCase{"TempleOverlappingTheTempleBelowRight", BuildingKind::Temple, 19, 7, 9999, 9999, 3,
                      PlacementOutcome::LandNotFree},
        PlacementCase{"ChildCenterWhoseLowerRowIsTheTemple", BuildingKind::ChildCenter, 21, 7, 9999, 9999, 3,
                      PlacementOutcome::LandNotFree},
        PlacementCase{"HouseOnAPath", BuildingKind::House, 10, 5, 9999, 9999, 3, PlacementOutcome::LandNotFree},
        PlacementCase{"PlantAtTheLastColumn", BuildingKind::Plant, 32, 5, 9999, 9999, 3, PlacementOutcome::LandNotFree},
        PlacementCase{"TempleAtTheLastRow", BuildingKind::Temple, 13, 24, 9999, 9999, 3, PlacementOutcome::LandNotFree},
        PlacementCase{"HouseOffTheMap", BuildingKind::House, 0, 5, 9999, 9999, 3, PlacementOutcome::LandNotFree},
        // Refused on the slots: all 240 in use.
        PlacementCase{"FountainWithEverySlotInUse", BuildingKind::Fountain, 14, 3, 9999, 9999, 240,
                      PlacementOutcome::NoFreeSlot}),
    [](const auto& info) { return info.param.name; });

TEST(PlacementOrderConfirmed, ChecksOnlyTheLandAndTheSlot) {
    // The construction menu checks the price when the order is confirmed.
    ColonyState state = empty_colony();
    state.rocks = 0;
    state.wood = 0;
    EXPECT_EQ(place_building(state, BuildingKind::House, 13, 5).outcome, PlacementOutcome::CannotPay);
    const PlacementResult result = place_confirmed_building(state, BuildingKind::House, 13, 5);
    EXPECT_EQ(result.outcome, PlacementOutcome::Placed);
    EXPECT_EQ(state.rocks, -1500);
    EXPECT_EQ(place_confirmed_building(state, BuildingKind::House, 13, 5).outcome, PlacementOutcome::LandNotFree);
}

TEST(PlacementOrderSlots, EachBuildingTakesTheNextSlot) {
    ColonyState state = empty_colony();
    state.rocks = 100000;
    state.wood = 100000;
    EXPECT_EQ(place_building(state, BuildingKind::House, 13, 5).slot, 2);
    EXPECT_EQ(place_building(state, BuildingKind::Fountain, 15, 5).slot, 3);
    EXPECT_EQ(place_building(state, BuildingKind::Plant, 18, 5).slot, 4);
    EXPECT_EQ(state.built_fountains, 1);
    EXPECT_EQ(state.built_plants, 0);
}

// --- Settings and advice, as a player without a screen gives them -----------

TEST(SettingOrders, SpeedAndBirthRateStepWithinTheirLimits) {
    ColonyState state = empty_colony();
    state.speed = 59;
    step_speed(state, 5);
    EXPECT_EQ(state.speed, kFastestSpeed);
    step_speed(state, -100);
    EXPECT_EQ(state.speed, kSlowestSpeed);
    // From 1.0 three steps down, in single precision as the screen steps it.
    for (int i = 0; i < 3; ++i) step_birth_rate(state, -1);
    EXPECT_EQ(state.birth_rate, 1.0f - 0.1f - 0.1f - 0.1f);
    for (int i = 0; i < 20; ++i) step_birth_rate(state, -1);
    EXPECT_EQ(state.birth_rate, kLowestBirthRate);
    step_birth_rate(state, 0);
    EXPECT_EQ(state.birth_rate, kLowestBirthRate);
}

TEST(AdviceOrders, TakingTheAdviceGivesTheCodesInOrderAndUsesThemUp) {
    ColonyState state = empty_colony();
    note_advice(state, advice::kNoPlant);
    note_advice(state, advice::kDoctors);
    note_advice(state, advice::kNoPlant);
    EXPECT_EQ(take_advice(state), "B7B");
    EXPECT_EQ(take_advice(state), "");
}

// Every kind at exactly its price, and one rock or one piece of wood short
// of it (the Fountain's wood is never looked at). The prices are the rules'
// own table, written out here apart from the code's.
TEST(PlacementOrderPrices, EveryKindAtItsPriceAndOneShort) {
    struct Price {
        BuildingKind kind;
        std::int32_t rocks;
        std::int32_t wood;
    };
    constexpr Price kPrices[] = {
        {BuildingKind::Fountain, 500, 0},       {BuildingKind::Well, 500, 100},
        {BuildingKind::House, 1500, 500},       {BuildingKind::ChildCenter, 1500, 1000},
        {BuildingKind::Plant, 3500, 1500},      {BuildingKind::HealthCenter, 3500, 1500},
        {BuildingKind::TownCenter, 7000, 3000}, {BuildingKind::Temple, 8000, 3500},
    };
    for (const Price& p : kPrices) {
        const bool wood_counts = p.kind != BuildingKind::Fountain;
        const struct {
            const char* what;
            std::int32_t rocks;
            std::int32_t wood;
            PlacementOutcome outcome;
        } stocks[] = {
            {"exactly the price", p.rocks, p.wood, PlacementOutcome::Placed},
            {"a rock short", p.rocks - 1, p.wood, PlacementOutcome::CannotPay},
            {"a piece of wood short", p.rocks, p.wood - 1,
             wood_counts ? PlacementOutcome::CannotPay : PlacementOutcome::Placed},
        };
        for (const auto& stock : stocks) {
            ColonyState state = empty_colony();
            state.rocks = stock.rocks;
            state.wood = stock.wood;
            EXPECT_EQ(place_building(state, p.kind, 13, 12).outcome, stock.outcome)
                << "kind " << static_cast<int>(p.kind) << ", " << stock.what;
            if (stock.outcome == PlacementOutcome::Placed) {
                EXPECT_EQ(state.rocks, stock.rocks - p.rocks);
                EXPECT_EQ(state.wood, stock.wood - p.wood);
            }
        }
    }
}

}  // namespace
