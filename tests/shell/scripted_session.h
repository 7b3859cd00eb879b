// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's hand for a session of the game on the headless backend, all
// scripted ahead at virtual times: a Well built beside the Tree of Unity,
// Miners and Foresters given work, the fastest weeks, Save, a new year, Save
// again, Escape. Some ninety seconds of virtual play.

#include "kit/backends/headless_backend.h"

void script_session(HeadlessBackend& backend);
