// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sessions kept as recordings under tests/recordings: each a player's
// hand scripted ahead on the headless backend at virtual times, recorded once
// (make recordings) and replayed by every build ever after.

#include <span>
#include <string_view>

#include "kit/backends/headless_backend.h"

enum class KeptProgram { Game, Viewer };

struct KeptCase {
    std::string_view name;  // NAME.rec, NAME.expect, NAME.sav
    KeptProgram program;
    void (*script)(HeadlessBackend& backend);
};

std::span<const KeptCase> kept_cases();
