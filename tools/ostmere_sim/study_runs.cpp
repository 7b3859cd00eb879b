// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_runs.h"

#include <thread>

#include "colony/advice_orders.h"
#include "colony/new_game.h"
#include "colony/random.h"
#include "colony/weekly_turn.h"

namespace {

// Plays the colonies of a study and records how they fared. play_runs shares the run numbers among
// threads, and play_run takes one colony week by week through the player's orders and weekly_turn,
// with StockWatch and YearFigures noting what happened. State, random source and record belong to
// one play_run call; the threads share the plan, which they only read, the list of records and the
// atomic counters.
constexpr int kWeeksPerYear = 52;

// The year report's figures, kept for the row of that year.
class YearFigures final : public TurnView {
public:
    void year_report(const ColonyState& state, int births, int deaths) override {
        (void)state;
        births_ = births;
        deaths_ = deaths;
        reported_ = true;
    }
    // Hands a report over once: clearing reported_ keeps later weeks from adding the same year
    // again.
    bool take(int& births, int& deaths) {
        if (!reported_) return false;
        births = births_;
        deaths = deaths_;
        reported_ = false;
        return true;
    }

private:
    int births_ = 0;
    int deaths_ = 0;
    bool reported_ = false;
};

std::array<std::int32_t, kStockCount> stocks_of(const ColonyState& s) {
    // The order matters: first_out and first_vital_out are indexes into it and are looked up in
    // kStockNames, and the vital stocks must come first.
    return {s.fruit, s.grain, s.water, s.clothes, s.cotton, s.rocks, s.wood, s.tools};
}

YearRow row_of(const ColonyState& s, int year, int births, int deaths) {
    YearRow row;
    row.year = year;
    row.population = s.women_count;
    row.births = births;
    row.deaths = deaths;
    row.stocks = stocks_of(s);
    row.buildings = {s.built_fountains, s.built_wells,          s.built_houses,       s.built_child_centers,
                     s.built_plants,    s.built_health_centers, s.built_town_centers, s.built_temples};
    return row;
}

// A stock has run out when a week ends with it at 0 after it had been above
// 0 (a stock that starts at 0, like cotton, has not run out by staying there).
class StockWatch {
public:
    explicit StockWatch(const ColonyState& s) {
        const auto start = stocks_of(s);
        for (int k = 0; k < kStockCount; ++k)
            had_[static_cast<std::size_t>(k)] = start[static_cast<std::size_t>(k)] > 0;
    }
    void week_ended(const ColonyState& s, int week, RunRecord& record) {
        const auto now = stocks_of(s);
        for (int k = 0; k < kStockCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // When two stocks run out in the same week, the one with the lower index is recorded.
            if (record.first_out < 0 && had_[i] && now[i] <= 0) {
                record.first_out = k;
                record.first_out_week = week;
            }
            if (record.first_vital_out < 0 && k < kVitalStockCount && had_[i] && now[i] <= 0) {
                record.first_vital_out = k;
            }
            // Updated after the checks and never cleared. Cotton going 0, 5, 0 over three weeks
            // counts as run out in the third.
            had_[i] = had_[i] || now[i] > 0;
        }
    }

private:
    std::array<bool, kStockCount> had_{};
};

}  // namespace

RunRecord play_run(const StudyPlan& plan, int run) {
    RunRecord record;
    // The seed depends on the run number alone, not on the thread that plays it, and wraps past
    // 4294967295 to 0.
    record.seed = plan.first_seed + static_cast<std::uint32_t>(run);
    Random random(record.seed);
    ColonyState state;
    if (plan.from_saved) {
        state = plan.start;
    } else {
        start_new_game(state, plan.map, random);
    }
    // Set after the start is in place, since either way of starting fills the state.
    if (plan.set_birth_rate) state.birth_rate = plan.birth_rate;

    record.rows.reserve(static_cast<std::size_t>(plan.years) + 1);
    // Year 0 is the start, before any week. It also ensures that rows.back() below has a row when
    // no year was reported.
    record.rows.push_back(row_of(state, 0, 0, 0));
    StockWatch watch(state);
    YearFigures figures;
    TurnResult result = TurnResult::Running;
    int year = 0;
    const int weeks = plan.years * kWeeksPerYear;
    for (int week = 1; week <= weeks && result == TurnResult::Running; ++week) {
        play_week(plan.player, state);
        result = weekly_turn(state, random, figures);
        // The player reads the advice screen now and then; nothing else reads the codes here.
        take_advice(state);
        watch.week_ended(state, week, record);
        if (int births = 0, deaths = 0; figures.take(births, deaths)) {
            record.rows.push_back(row_of(state, ++year, births, deaths));
        }
    }
    // A result still Running here means that all the weeks were played, 104 for two years, so the
    // colony is Alive.
    record.end = result == TurnResult::Lost ? RunEnd::Lost : result == TurnResult::Won ? RunEnd::Won : RunEnd::Alive;
    // A run that ends between two year reports gets no row for the part year; its end goes on the
    // last row there is.
    record.end_year = record.rows.back().year;
    record.rows.back().end = record.end;
    return record;
}

std::vector<RunRecord> play_runs(const StudyPlan& plan, int runs, int threads, StudyProgress& progress) {
    // Sized in advance so that a thread writes only to the element of its own run, without a lock,
    // and the list is in run order whoever finishes first.
    std::vector<RunRecord> records(static_cast<std::size_t>(runs));
    std::atomic<int> next{0};
    const auto work = [&] {
        // next++ gives a number to one thread only, and a thread that finishes early simply takes
        // the next run.
        for (int run = next++; run < runs; run = next++) {
            records[static_cast<std::size_t>(run)] = play_run(plan, run);
            if (records[static_cast<std::size_t>(run)].end == RunEnd::Alive) ++progress.alive;
            ++progress.done;
        }
    };
    std::vector<std::jthread> pool;
    // Counts from 1 because the calling thread plays too: with 4 threads, 3 are started.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    return records;
}
