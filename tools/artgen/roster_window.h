// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster window: a 400x300 picture on the sprite sheet that the game
// draws at screen (120,90) with colour 230 transparent. It carries the frame,
// the column headings and every button of the roster screen, each exactly
// where the roster's control table expects it (assets/art/roster.txt).

#include <map>
#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/game_buttons.h"
#include "tools/artgen/layout_source.h"
#include "tools/artgen/sprite_library.h"

Canvas paint_roster_window(const Layout& roster, const ButtonPainter& buttons, const Fonts& fonts,
                           const SpriteLibrary& sprites);
