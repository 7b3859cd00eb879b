// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game's lasting copy, kept by the backend where the folder does not last.
#include "kit/kit.h"
#include "kit/kit_state.h"

void kit_saved_file_written(std::string_view name) { kit_detail::backend().saved_file_written(name); }
void kit_saved_file_wanted(std::string_view name) { kit_detail::backend().saved_file_wanted(name); }
