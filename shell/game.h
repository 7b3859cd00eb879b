// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the game program owns for its whole run, created first thing at
// start: the image buffers (inside the drawing context), the one colony, the
// random source, the map's life, the week clock and the loop's input samples.

#include <string>

#include "colony/colony_state.h"
#include "colony/random.h"
#include "kit/kit.h"
#include "present/draw_context.h"
#include "present/map_life.h"
#include "screens/screen_context.h"
#include "shell/week_clock.h"

struct Game {
    DrawContext draw;
    ColonyState state;
    Random random;
    MapLife life;
    WeekClock week_clock;
    KitMouse mouse;        // read once per pass
    std::string last_key;  // read once per pass

    ScreenContext screen_context() { return ScreenContext{state, draw, life, random}; }
};
