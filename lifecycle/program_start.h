// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a windowed program does first where the system asks for it: on
// Linux nothing (a terminal is there or not), on Windows, where a windowed
// program starts without a console, it writes its text (--help, --version,
// errors) to the console it was started from, if any.
void attach_to_starting_console();
