// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Turns the finished RunRecords into the text of runs.csv and summary.txt; nothing here writes a
// file. runs_csv prints the rows one by one, while summary_text makes one pass over the records to
// count ends and stocks that ran out, then builds its lines through share_line and years_line.
// These rest on wilson_interval for the intervals and on quantile for the median and quartiles.
const char* end_word(RunEnd end) {
    switch (end) {
    case RunEnd::Running: return "running";
    case RunEnd::Lost: return "lost";
    case RunEnd::Won: return "won";
    case RunEnd::Alive: return "alive";
    }
    return "running";
}

std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * share);
    return text;
}

// The value at quantile q of sorted values, by the nearest rank.
int quantile(const std::vector<int>& sorted, double q) {
    // Ranks count from 1. For 3, 5, 8, 9 the median has rank ceil(0.5 * 4) = 2 and is 5, and the
    // quartiles are 3 and 8; the result is a year that occurred, not a mean of two. The clamp
    // keeps the rank within 1 and the size, so sorted must not be empty.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// k is a count out of n, and n must be above 0 because the share divides by it; --runs is at least
// 1.
std::string share_line(const char* what, int k, int n) {
    double low = 0, high = 0;
    wilson_interval(k, n, low, high);
    return std::string(what) + percent(static_cast<double>(k) / n) + " (" + std::to_string(k) + " of " +
           std::to_string(n) + "; 95% interval " + percent(low) + " to " + percent(high) + ")\n";
}

std::string years_line(const char* what, std::vector<int> years) {
    // quantile needs at least one value, so an outcome that no colony had ends here. years is a
    // copy, and sorting it leaves the caller's list in its order.
    if (years.empty()) return std::string(what) + "none\n";
    std::sort(years.begin(), years.end());
    return std::string(what) + "median " + std::to_string(quantile(years, 0.5)) + ", quartiles " +
           std::to_string(quantile(years, 0.25)) + " and " + std::to_string(quantile(years, 0.75)) + "\n";
}

}  // namespace

void wilson_interval(int k, int n, double& low, double& high) {
    // Without a single trial nothing is known, so the interval is the whole range.
    if (n <= 0) {
        low = 0;
        high = 1;
        return;
    }
    constexpr double z = 1.959963984540054;
    const double p = static_cast<double>(k) / n;
    // The interval keeps a width even when p is 0 or 1. For 0 of 10, centre and half are both
    // about 0.139, which gives 0 to about 0.278. The clamps below keep rounding from pushing an
    // end outside 0..1.
    const double denominator = 1 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denominator;
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

std::string runs_csv_header() {
    std::string header = "run,seed,year,population,births,deaths";
    for (const char* stock : kStockNames) header += std::string(",") + stock;
    for (const char* kind : kKindColumnNames) header += std::string(",") + kind;
    return header + ",end";
}

std::string runs_csv(const std::vector<RunRecord>& records) {
    std::string text = runs_csv_header() + "\n";
    text.reserve(records.size() * 64 * 80);
    char line[512];
    for (std::size_t run = 0; run < records.size(); ++run) {
        // The values must follow the column order of runs_csv_header: the six fixed ones, the
        // stocks, the buildings, the end. Runs are numbered from 1 in the file.
        const RunRecord& record = records[run];
        for (const YearRow& row : record.rows) {
            int at = std::snprintf(line, sizeof line, "%zu,%u,%d,%d,%d,%d", run + 1, record.seed, row.year,
                                   row.population, row.births, row.deaths);
            for (const std::int32_t stock : row.stocks) {
                // at is where the next value goes and must stay below the size of line, because
                // the space left is unsigned and would wrap. A stock or building count adds at
                // most 12 characters: a comma, a sign and ten digits.
                at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), ",%d", stock);
            }
            for (const int count : row.buildings) {
                at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), ",%d", count);
            }
            std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), ",%s\n", end_word(row.end));
            text += line;
        }
    }
    return text;
}

std::string summary_text(const std::vector<RunRecord>& records, const SummaryFacts& facts) {
    const int n = static_cast<int>(records.size());
    int won = 0, lost = 0, alive = 0;
    std::vector<int> years_won, years_lost;
    std::array<int, kStockCount> first_out{};
    std::array<int, kVitalStockCount> first_vital_out{};
    int never_out = 0;
    for (const RunRecord& record : records) {
        // The comma keeps both the count and the year under the one if.
        if (record.end == RunEnd::Won) ++won, years_won.push_back(record.end_year);
        if (record.end == RunEnd::Lost) ++lost, years_lost.push_back(record.end_year);
        if (record.end == RunEnd::Alive) ++alive;
        // A negative first_out means that no stock ran out in that run. Otherwise it is an index
        // into kStockNames, so first_out and never_out together add up to n.
        if (record.first_out >= 0) {
            ++first_out[static_cast<std::size_t>(record.first_out)];
        } else {
            ++never_out;
        }
        if (record.first_vital_out >= 0) ++first_vital_out[static_cast<std::size_t>(record.first_vital_out)];
    }
    // The last seed is worked out in 32 bits like the seeds in play_run: seed 1 with 100 colonies
    // gives 1 to 100, and a sum past 4294967295 starts again at 0.
    std::string text = "Study of " + std::to_string(n) + " colonies, player " + facts.player + ", " +
                       std::to_string(facts.years) + " years from " + facts.start + ", seeds " +
                       std::to_string(facts.first_seed) + " to " +
                       std::to_string(facts.first_seed + static_cast<std::uint32_t>(n) - 1);
    if (facts.birth_rate_set) text += ", birth rate " + percent(facts.birth_rate);
    text += "\n\n";
    text += share_line("won (500 women):     ", won, n);
    text += share_line("lost (no woman left): ", lost, n);
    text += share_line("alive at the end:    ", alive, n);
    text += "\n";
    text += years_line("years to win:        ", years_won);
    text += years_line("years to be lost:    ", years_lost);
    text += "\n";
    // What the women live on comes first: cotton or tools running out harms no one.
    const auto vital = std::max_element(first_vital_out.begin(), first_vital_out.end());
    if (*vital == 0) {
        text += "the first of food, water and clothes to run out: none ran out\n";
    } else {
        text += "the first of food, water and clothes to run out, most often: " +
                std::string(kStockNames[static_cast<std::size_t>(vital - first_vital_out.begin())]) + " (in " +
                std::to_string(*vital) + " of " + std::to_string(n) + " colonies)\n";
    }
    const auto most = std::max_element(first_out.begin(), first_out.end());
    if (*most == 0) {
        text += "the stock that ran out first most often: none ran out\n";
    } else {
        text += "the stock that ran out first most often: " +
                std::string(kStockNames[static_cast<std::size_t>(most - first_out.begin())]) + " (in " +
                std::to_string(*most) + " of " + std::to_string(n) + " colonies)\n";
    }
    text += "ran out first:";
    for (int k = 0; k < kStockCount; ++k) {
        text += std::string(" ") + kStockNames[static_cast<std::size_t>(k)] + " " +
                std::to_string(first_out[static_cast<std::size_t>(k)]) + ",";
    }
    text += " none " + std::to_string(never_out) + "\n";
    return text;
}
