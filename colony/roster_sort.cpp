// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/roster_sort.h"

#include <utility>

namespace {

std::int16_t sort_key(const Woman& woman, std::int16_t column) {
    return column == kSortByOccupation ? static_cast<std::int16_t>(woman.occupation) : woman.skill(column);
}

}  // namespace

void sort_roster(ColonyState& state, std::int16_t column) {
    if (column < kSortByOccupation || column > kLastSortColumn) return;
    const int n = state.women_count;
    auto& women = state.women;
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            // Record i changes with every exchange, so its key is read again each time.
            if (sort_key(women[static_cast<std::size_t>(j)], column) >
                sort_key(women[static_cast<std::size_t>(i)], column)) {
                std::swap(women[static_cast<std::size_t>(i)], women[static_cast<std::size_t>(j)]);
            }
        }
    }
}
