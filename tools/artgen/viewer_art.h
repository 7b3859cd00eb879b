// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's own pictures: BACKGRND.PCX, the calm face behind its
// buttons and panels (the viewer draws the frames and fills the panels
// itself), from assets/art/viewer.txt.

#include "tools/artgen/canvas.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/layout_source.h"
#include "tools/artgen/sprite_library.h"

Canvas paint_viewer_background(const Layout& viewer, const Fonts& fonts, const SpriteLibrary& sprites);
