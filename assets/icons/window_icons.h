// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' window icons, made at build time from the game's pixel art
// (tools/icongen): the Tree of Unity for the game, an open book for the viewer.

#include "kit/sdl/window_icon.h"

WindowIcon ostmere_window_icon();
WindowIcon kestrin_window_icon();
