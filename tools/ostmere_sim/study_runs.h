// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing the colonies of a study: one colony per run, seeds one after
// another, on as many threads as asked. Every run fills its own record, so
// the records do not depend on the threads or on which thread ran what.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "colony/colony_state.h"
#include "colony/players.h"

// The stocks in the order the weekly turn brings them back to 0 (fruit,
// grain, water, clothes, cotton, rocks, wood, tools): ties at running out are
// broken in this order.
inline constexpr int kStockCount = 8;
inline constexpr std::array<const char*, kStockCount> kStockNames = {"fruit",  "grain", "water", "clothes",
                                                                     "cotton", "rocks", "wood",  "tools"};

// The first four are what the women eat, drink and wear: one of them
// running out costs health; the others only slow the colony.
inline constexpr int kVitalStockCount = 4;

inline constexpr int kBuildingKindCount = 8;
inline constexpr std::array<const char*, kBuildingKindCount> kKindColumnNames = {
    "fountains", "wells", "houses", "child_centers", "plants", "health_centers", "town_centers", "temples"};

enum class RunEnd : std::uint8_t { Running, Lost, Won, Alive };

// The colony at the start (year 0 of the run) and after each new year.
struct YearRow {
    int year = 0;  // years since the run's start
    int population = 0;
    int births = 0;
    int deaths = 0;
    std::array<std::int32_t, kStockCount> stocks{};
    std::array<int, kBuildingKindCount> buildings{};  // completed, by kind 1..8
    RunEnd end = RunEnd::Running;                     // set on the run's last row
};

struct RunRecord {
    std::uint32_t seed = 0;
    std::vector<YearRow> rows;
    RunEnd end = RunEnd::Alive;
    int end_year = 0;          // the year it was won or lost; the last year when alive
    int first_out = -1;        // the stock that first ran out (index into kStockNames), -1 none
    int first_out_week = 0;    // weeks since the start when it did
    int first_vital_out = -1;  // the same among the stocks the women live on (fruit, grain, water, clothes)
};

struct StudyPlan {
    ColonyState start;  // for a saved game: the colony to start every run from
    bool from_saved = false;
    TerrainMap map;  // for new games: the island
    int years = 0;
    PlayerKind player = PlayerKind::Idle;
    std::uint32_t first_seed = 1;
    bool set_birth_rate = false;
    float birth_rate = 1.0f;
};

// One colony, played `plan.years` years or until it is won or lost.
RunRecord play_run(const StudyPlan& plan, int run);

// What the threads have done so far, for the progress bar.
struct StudyProgress {
    std::atomic<int> done{0};
    std::atomic<int> alive{0};  // finished runs still alive at their end
};

// All runs, in run order, on `threads` threads (at least 1).
std::vector<RunRecord> play_runs(const StudyPlan& plan, int runs, int threads, StudyProgress& progress);
