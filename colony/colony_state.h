// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's data model: the one ColonyState of a running game, its record
// arrays (numbered from 1, slot 0 never used), the island map and the code
// tables every part of the game shares.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kMaxWomen = 500;
// The year report ends the game won at this many women.
inline constexpr int kWinningPopulation = 500;
inline constexpr int kMaxBuildings = 240;
inline constexpr int kMaxTrees = 37;
inline constexpr int kMapColumns = 32;
inline constexpr int kMapRows = 24;
inline constexpr int kNameLength = 5;
inline constexpr std::int32_t kStockLimit = 500000;

enum class Occupation : std::int16_t {
    Civilian = 0,
    Farmer = 1,
    Forester = 2,
    Miner = 3,
    Teacher = 4,
    Doctor = 5,
    Seamstress = 6,
    Craftswoman = 7,
    Laborer = 8,
};
inline constexpr int kOccupationCount = 9;

// As the roster shows them, indexed by the occupation code.
inline constexpr std::array<std::string_view, kOccupationCount> kOccupationNames = {
    "Civilian", "Farmer", "Forester", "Miner", "Teacher", "Doctor", "Seamstress", "Craftswoman", "Laborer",
};

// The code is also the digit written into the map on every tile it covers.
enum class BuildingKind : std::int16_t {
    FixedEntry = -1,  // slot 1: keeps the list from starting empty; never drawn or counted
    None = 0,
    Fountain = 1,
    Well = 2,
    House = 3,
    ChildCenter = 4,
    Plant = 5,
    HealthCenter = 6,
    TownCenter = 7,
    Temple = 8,
};

struct Footprint {
    std::int16_t columns;
    std::int16_t rows;
};

// Footprint of a building kind (1x1 for anything that is not a real kind).
constexpr Footprint building_footprint(BuildingKind kind) {
    switch (kind) {
    case BuildingKind::ChildCenter:
    case BuildingKind::TownCenter:
    case BuildingKind::Temple: return {2, 2};
    case BuildingKind::Plant:
    case BuildingKind::HealthCenter: return {2, 1};
    default: return {1, 1};
    }
}

enum class TreeKind : std::int16_t {
    None = 0,
    Orange = 1,
    Apple = 2,
    Plum = 3,
    Apricot = 4,
};

inline constexpr std::array<std::string_view, 5> kTreeNames = {
    "", "Orange Tree", "Apple Tree", "Plum Tree", "Apricot Tree",
};

// Map letters the game acts on; digits "1".."8" are buildings.
namespace map_letter {
inline constexpr char kOpenLand = 'E';      // a building may be placed; wanderers walk
inline constexpr char kPath = 'P';          // open land where nothing may be built
inline constexpr char kForestGround = 'F';  // a Forester may plant a tree
inline constexpr char kTree = 'G';          // a fruit tree stands here
inline constexpr char kCliff = 'S';
inline constexpr char kCastle = 'C';
inline constexpr char kForest = 'T';
inline constexpr char kTreeOfUnity = 'U';
inline constexpr char kMainMenu = 'M';
}  // namespace map_letter

// One character per warning, appended by the weekly turn and the roster.
namespace advice {
inline constexpr char kFarming = '1';
inline constexpr char kWater = '2';
inline constexpr char kClothes = '3';
inline constexpr char kWood = '4';
inline constexpr char kTools = '5';
inline constexpr char kLaborers = '6';
inline constexpr char kDoctors = '7';
inline constexpr char kTeachers = '8';
inline constexpr char kNoTemple = '9';
inline constexpr char kNoChildCenter = 'A';
inline constexpr char kNoPlant = 'B';
inline constexpr char kNoHealthCenter = 'C';
inline constexpr char kHouses = 'D';
inline constexpr std::string_view kAllCodes = "123456789ABCD";
}  // namespace advice

struct Woman {
    std::array<char, kNameLength> name{};  // 4-letter names padded with a blank; 5 blanks when dead
    std::int16_t age = 0;
    std::int16_t skill1 = 0;
    std::int16_t skill2 = 0;
    std::int16_t skill3 = 0;
    std::int16_t skill4 = 0;
    std::int16_t skill5 = 0;
    std::int16_t skill6 = 0;
    std::int16_t years_since_birth = 0;
    std::int16_t health = 0;
    Occupation occupation = Occupation::Civilian;

    std::string_view name_text() const { return {name.data(), name.size()}; }
    void set_name(std::string_view text);  // pads with blanks, cuts at 5
    // Skill k of 1..6 (0 for any other k).
    std::int16_t skill(int k) const;

    friend bool operator==(const Woman&, const Woman&) = default;
};

struct Building {
    BuildingKind kind = BuildingKind::None;  // None marks an empty slot
    std::int16_t col = 0;                    // top-left tile
    std::int16_t row = 0;
    std::int16_t stage = 0;      // 1..5, 5 complete; 0 marks an empty slot
    std::int16_t reserved = 0;   // 4 when placed by the player; read by no rule
    std::int16_t occupants = 0;  // a House's occupants, a Fountain's cats

    friend bool operator==(const Building&, const Building&) = default;
};

struct FruitTree {
    TreeKind kind = TreeKind::None;  // None marks an empty slot
    std::int16_t col = 0;
    std::int16_t row = 0;
    std::int16_t stage = 0;      // 1..5, 5 full grown
    std::int16_t countdown = 0;  // weeks to the next stage
    std::int16_t birds = 0;      // 1..6 while full grown

    friend bool operator==(const FruitTree&, const FruitTree&) = default;
};

// The longest map row the map file and the saved game accept (a row has 32
// letters; the rest is room for scenery no rule reads).
inline constexpr std::size_t kMaxMapRowLength = 255;

// 24 rows of tile letters; character c of row r (both from 1) is tile (c, r).
struct TerrainMap {
    std::array<std::string, kMapRows + 1> rows;  // row 0 unused

    // The letter of tile (c, r), or '\0' beyond the end of its row or off the map.
    char at(int column, int row) const;
    // Writes a letter into an existing position of a row (nothing beyond its end).
    void set(int column, int row, char letter);

    friend bool operator==(const TerrainMap&, const TerrainMap&) = default;
};

struct ColonyState {
    std::int16_t women_count = 20;

    std::int32_t rocks = 500;
    std::int32_t wood = 100;
    std::int32_t fruit = 2500;
    std::int32_t grain = 2500;
    std::int32_t cotton = 0;
    std::int32_t water = 1000;
    std::int32_t clothes = 2000;
    std::int32_t tools = 60;

    std::int16_t week = 1;
    std::int16_t year = 0;
    std::int16_t speed = 30;
    float birth_rate = 1.0f;

    std::int32_t rate_rocks = 50;
    std::int32_t rate_wood = 25;
    std::int32_t rate_cotton = 20;
    std::int32_t rate_fruit = 5;
    std::int32_t rate_grain = 20;
    std::int32_t rate_spare = 5;
    std::int32_t rate_tools = 10;

    std::int16_t built_fountains = 0;
    std::int16_t built_wells = 0;
    std::int16_t built_houses = 0;
    std::int16_t built_child_centers = 0;
    std::int16_t built_plants = 0;
    std::int16_t built_health_centers = 0;
    std::int16_t built_town_centers = 0;
    std::int16_t built_temples = 0;

    std::string advice_codes;
    std::int16_t first_birth_mark = 0;  // 0 none yet, 1 to announce, 2 announced

    std::array<Woman, kMaxWomen + 1> women{};
    std::array<Building, kMaxBuildings + 1> buildings{};
    std::array<FruitTree, kMaxTrees + 1> trees{};
    TerrainMap map_rows;

    friend bool operator==(const ColonyState&, const ColonyState&) = default;
};

// Every field to its new-game value, record arrays all zero, map rows empty.
void set_new_game_values(ColonyState& state);
// The four built-in full-grown trees in slots 1..4 and the fixed entry in building slot 1.
void place_builtin_records(ColonyState& state);
// The tally of completed buildings of a kind (nullptr for kinds without one).
std::int16_t* building_tally(ColonyState& state, BuildingKind kind);
// Sets the eight tallies from the building list (stage 5, kinds 1..8), up to the first empty slot.
void recount_building_tallies(ColonyState& state);
// Number of used building slots: from slot 1 up to the first slot whose stage is 0.
int used_building_slots(const ColonyState& state);
