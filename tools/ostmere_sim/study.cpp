// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "colony/island_map.h"
#include "colony/saved_game.h"
#include "files/file_reading.h"
#include "files/file_writing.h"
#include "tools/ostmere_sim/beside_program.h"
#include "tools/ostmere_sim/study_charts.h"
#include "tools/ostmere_sim/study_options.h"
#include "tools/ostmere_sim/study_progress.h"
#include "tools/ostmere_sim/study_report.h"
#include "tools/ostmere_sim/study_runs.h"

#ifndef OSTMERE_PYTHON3
// Carries a study from its command line to its output files. run_study reads the options, lets
// prepare load the start into a StudyPlan, makes the output folder, clears old charts, plays the
// colonies, and writes runs.csv and summary.txt before it draws. A failure up to that writing ends
// the study through fail with a non-zero status, while a failed drawing only prints a note and the
// status stays 0. The helpers that can fail return an empty string for success and the reason
// otherwise.
#define OSTMERE_PYTHON3 "python3"
#endif

namespace {

constexpr int kBadInput = 2;
constexpr int kCannotWrite = 1;
constexpr unsigned kFileMode = 0644;

constexpr const char* kCharts[] = {"population.png", "stocks.png"};
constexpr std::size_t kMaxChartBytes = 64u << 20;  // far above any chart

// The charts drawn from `csv` in a scratch folder of their own, then written
// into `out` through the writer like every other output (a FIFO or a
// folder at a chart's name is refused, a half-drawn chart never replaces one).
std::string draw_charts_into(const std::filesystem::path& out, const std::string& csv, const std::string& script) {
    std::error_code error;
    std::string scratch = (std::filesystem::temp_directory_path(error) / "ostmere-charts-XXXXXX").string();
    // mkdtemp puts the chosen letters in place of the six X's inside scratch itself, so from here
    // on scratch is the real path.
    if (error || ::mkdtemp(scratch.data()) == nullptr) return "there is no scratch folder to draw them in";
    std::string why = replace_file(scratch + "/runs.csv", csv, kFileMode);
    if (why.empty()) why = draw_study_charts(OSTMERE_PYTHON3, script, scratch);
    // An empty why means that all went well so far. The first failure stops the loop and is the
    // one reported, and control still reaches the removal of the scratch folder.
    for (const char* chart : kCharts) {
        if (!why.empty()) break;
        const FileRead drawn = read_regular_file(scratch + "/" + chart, kMaxChartBytes);
        why = drawn.ok() ? replace_file((out / chart).string(), drawn.bytes, kFileMode) : drawn.error;
        if (!why.empty()) why = "cannot write " + (out / chart).string() + ": " + why;
    }
    // Passing error keeps remove_all from throwing. Its outcome is not looked at, so a folder left
    // behind does not turn drawn charts into a failure.
    std::filesystem::remove_all(scratch, error);
    return why;
}

// Hands the status back so that a caller can print and leave in one statement.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "ostmere-sim study: %s\n", message.c_str());
    return status;
}

std::string player_word(PlayerKind player) {
    switch (player) {
    case PlayerKind::Sensible: return "sensible";
    case PlayerKind::Manual: return "manual";
    case PlayerKind::Idle: break;
    }
    // Idle breaks out of the switch to here, which also gives a value outside the enum a word.
    return "idle";
}

// The start of every run: the saved game, or the island for new games.
std::string prepare(const StudyOptions& options, StudyPlan& plan) {
    // parse_study_options refuses --load together with --map, so returning early here passes over
    // no map the player named.
    if (options.load) {
        // The player's file is left as it is: an empty one is refused, not removed.
        if (std::string why; !load_game(*options.load, plan.start, EmptySave::Keep, why)) {
            return "cannot load the saved game: " + why;
        }
        plan.from_saved = true;
        return "";
    }
    const std::string map_path = options.map.value_or(beside_program("OSTMERE.MAP"));
    if (const std::string why = read_island_map(map_path, plan.map); !why.empty()) {
        return "cannot read the island map '" + map_path + "': " + why;
    }
    return "";
}

int thread_count(const StudyOptions& options) {
    // --threads accepts nothing below 1, so 0 means it was not given. hardware_concurrency may
    // answer 0 when the count is unknown; one thread plays then.
    if (options.threads > 0) return options.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace

int run_study(int argc, char** argv) {
    const auto parsed = parse_study_options(argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) return fail(kBadInput, *error);
    const StudyOptions& options = std::get<StudyOptions>(parsed);
    if (options.help) return put_answer("ostmere-sim", "usage", std::string(kStudyUsage) + "\n");
    if (options.version) return put_answer("ostmere-sim", "version", version_text("ostmere-sim") + "\n");

    StudyPlan plan;
    plan.years = options.years;
    plan.player = options.player;
    plan.first_seed = options.seed;
    // The flag tells --birth-rate 0 from no option at all. Without the flag play_run leaves the
    // state's own rate alone, and the 1.0 is only a filler.
    plan.set_birth_rate = options.birth_rate.has_value();
    plan.birth_rate = options.birth_rate.value_or(1.0f);
    // The start is loaded before the output folder is touched, so bad input leaves an earlier
    // study's files as they were.
    if (const std::string why = prepare(options, plan); !why.empty()) return fail(kBadInput, why);

    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error || !std::filesystem::is_directory(options.out)) {
        return fail(kCannotWrite, "cannot make the folder '" + options.out + "': " + error.message());
    }

    // An earlier study's charts would read as this one's if these were not drawn.
    for (const char* name : {"population.png", "stocks.png"}) {
        const std::filesystem::path stale = std::filesystem::path(options.out) / name;
        std::error_code looked;
        // symlink_status looks at the name itself and does not follow a link, so a symbolic link
        // is not a regular file here and is refused, not removed.
        const auto kind = std::filesystem::symlink_status(stale, looked).type();
        if (kind == std::filesystem::file_type::not_found) continue;
        std::error_code removed;
        if (kind != std::filesystem::file_type::regular || !std::filesystem::remove(stale, removed)) {
            return fail(kCannotWrite, "cannot remove the earlier chart " + stale.string() +
                                          (removed ? ": " + removed.message() : ": it is not a file"));
        }
    }

    StudyProgress progress;
    std::vector<RunRecord> records;
    {
        // Leaving this block destroys bar, which asks the thread to stop and joins it, so the
        // bar's last line is out before the summary is printed. progress is declared outside the
        // block because the thread reads it until then.
        std::jthread bar;
        if (isatty(STDERR_FILENO)) {
            bar = std::jthread([&](std::stop_token stop) { show_progress(stop, progress, options.runs); });
        }
        records = play_runs(plan, options.runs, thread_count(options), progress);
    }

    SummaryFacts facts;
    facts.player = player_word(options.player);
    facts.years = options.years;
    facts.first_seed = options.seed;
    facts.start = options.load ? "the saved game " + *options.load : "a new game";
    facts.birth_rate = plan.birth_rate;
    facts.birth_rate_set = plan.set_birth_rate;
    const std::string summary = summary_text(records, facts);
    const std::filesystem::path out = options.out;
    // Both texts are built before either file is written. If runs.csv cannot be replaced,
    // summary.txt is not touched.
    for (const auto& [name, bytes] : {std::pair<const char*, std::string>{"runs.csv", runs_csv(records)},
                                      std::pair<const char*, std::string>{"summary.txt", summary}}) {
        if (const std::string why = replace_file((out / name).string(), bytes, kFileMode); !why.empty()) {
            return fail(kCannotWrite, "cannot write " + (out / name).string() + ": " + why);
        }
    }
    std::fputs(summary.c_str(), stdout);
    // Flushed before the drawing starts, so a reader on a pipe has the summary while the script is
    // still at work.
    std::fflush(stdout);

    if (options.charts) {
        const std::string script = beside_program("study_charts.py");
        if (const std::string why = draw_charts_into(out, runs_csv(records), script); !why.empty()) {
            std::fprintf(stderr, "ostmere-sim study: charts not drawn: %s; draw them later with %s %s %s\n",
                         why.c_str(), OSTMERE_PYTHON3, script.c_str(), options.out.c_str());
        } else {
            std::printf("charts: %s and %s\n", (out / "population.png").c_str(), (out / "stocks.png").c_str());
        }
    }
    return 0;
}
