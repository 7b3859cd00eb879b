#pragma once
// PNG previews of the pictures, in the default VGA palette, so that people
// can look at the art without the game.

#include <string>

#include "tools/artgen/canvas.h"

// Writes the canvas as a palette PNG, each pixel enlarged to scale x scale.
bool write_png_preview(const std::string& path, const Canvas& canvas, int scale = 1);
