// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Temporary files of our own naming: a file written whole goes first to
// "NAME.OSTMERE-TMP-XXXXXX" beside its target (our marker, then six letters
// or digits), and a program killed outright meanwhile leaves it behind.

#include <string_view>

// Whether `name` is such a temporary of a working file or of the saved game.
bool is_leftover_temporary(std::string_view name);

// Removes every regular file of the current folder so named; returns how
// many. Only to be called when no other program of the folder runs.
int remove_leftover_temporaries();
