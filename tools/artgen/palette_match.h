// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reducing a picture for the help pages: each reduced pixel takes the mean
// colour of the pixels it covers and is written as the nearest colour of the
// default palette.

#include "tools/artgen/canvas.h"

Canvas reduce_picture(const Canvas& source, int width, int height);
