// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the drawing procedures share: the image buffers and the two colours of
// draw_label. One DrawContext lives for the whole run and is passed to every
// drawing procedure.

#include <cstdint>

#include "present/file_faults.h"
#include "present/image_buffers.h"

struct DrawContext {
    ImageBuffers buffers{};
    // Set by the roster screen before each label; 0 at start.
    std::int16_t label_colour = 0;
    // Never changed: labels have a black shadow.
    std::int16_t label_shadow_colour = 0;
    // Pictures already named as unusable on standard error.
    ReportedFiles reported_pictures;
};
