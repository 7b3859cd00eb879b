// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a study writes: runs.csv (one row per run and year) and summary.txt.

#include <string>
#include <vector>

#include "tools/ostmere_sim/study_runs.h"

// The header line of runs.csv, without its newline.
std::string runs_csv_header();
// The whole of runs.csv: the header, then every run's rows in run order.
std::string runs_csv(const std::vector<RunRecord>& records);

struct SummaryFacts {
    std::string player;
    int years = 0;
    std::uint32_t first_seed = 0;
    std::string start;  // "a new game" or the saved game's name
    float birth_rate = 1.0f;
    bool birth_rate_set = false;
};

// The share won, lost and still alive with 95% intervals, the median and
// quartile years to win and to be lost, and the stock that ran out first
// most often.
std::string summary_text(const std::vector<RunRecord>& records, const SummaryFacts& facts);

// The Wilson score interval of k successes in n at 95%, as shares 0..1.
void wilson_interval(int k, int n, double& low, double& high);
