// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Construction stages of the larger buildings, composed from hand-drawn
// parts: the building site (stage 1), the finished building (stage 5) and a
// scaffold. In between the walls rise from the ground (stages 2 and 3) and
// the roof is half tiled over bare rafters (stage 4). The recipes are lines of
// assets/art/stages.txt:
//
//   stages plant finished=plant_5 site=site_2x1 scaffold=scaffold_2x1 roof=qrRT rise2=14 rise3=9
//
// makes plant_1 .. plant_5: roof lists the characters of the finished grid
// that are roof; rise2 and rise3 are the rows from which the walls already
// stand at stages 2 and 3; the scaffold stands in front at stages 2 to 4. Rafter and interior colours come from
// "colour rafter N", "colour rafter_shade N" and "colour interior N" lines.

#include <map>
#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/sprite_library.h"

// Adds NAME_1 .. NAME_5 for every recipe of the file.
void compose_building_stages(const std::string& path, const SpriteLibrary& sprites, std::map<std::string, Canvas>& out);
