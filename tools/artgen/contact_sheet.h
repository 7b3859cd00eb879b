// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Contact sheets of the hand-drawn sprites, one per source file, enlarged and
// captioned, for people who draw and check the art (preview only).

#include <string>
#include <vector>

#include "tools/artgen/art_set.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/sprite_library.h"

std::vector<Picture> sprite_contact_sheets(const SpriteLibrary& sprites, const Fonts& fonts);
