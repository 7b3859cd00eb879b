// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu column of the island picture: its board, the game's name and
// the five buttons with their labels (the game puts the wide button faces over
// them with colour 15 transparent, so the faces' frames must match these).

#include "tools/artgen/canvas.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/game_buttons.h"
#include "tools/artgen/layout_source.h"

void paint_menu(Canvas& screen, const Layout& menu, const Fonts& fonts, const ButtonPainter& buttons);
