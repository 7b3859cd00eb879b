// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three video pages and what each one holds.

#include "kit/kit.h"

enum class ScreenPage : int {
    // The only page ever displayed; all visible drawing ends here.
    Shown = 0,
    // The landscape without transient drawing; restoring copies from here.
    Background = 1,
    // The picture holding every sprite and button face; only copied from.
    SpriteSheet = 2,
};

inline void set_active_page(ScreenPage page) { kit_set_active_page(static_cast<int>(page)); }
