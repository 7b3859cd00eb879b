// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the save-file reader. Any bytes either leave the
// running colony untouched or load into a colony that saves back to bytes
// that load to the same colony; a loaded colony then plays a few weeks, so the
// weekly turn meets whatever values a file can carry.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colony/random.h"
#include "colony/saved_game.h"
#include "colony/weekly_turn.h"

namespace {
struct SilentView final : TurnView {};
constexpr int kWeeksPlayed = 3;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ColonyState running;
    running.advice_codes = "7";
    const ColonyState before = running;
    if (!parse_saved_game(bytes, running)) {
        if (!(running == before)) __builtin_trap();  // a refused file changed the colony
        return 0;
    }
    if (running.advice_codes != "7") __builtin_trap();

    const std::string saved = saved_game_text(running);
    ColonyState again;
    if (!parse_saved_game(saved, again)) __builtin_trap();  // our own save refused
    if (saved_game_text(again) != saved) __builtin_trap();  // not the same bytes back

    Random random(static_cast<std::uint32_t>(size));
    SilentView view;
    for (int week = 0; week < kWeeksPlayed; ++week) {
        if (weekly_turn(running, random, view) != TurnResult::Running) break;
    }
    return 0;
}
