// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no signals that end a program on the spot while a file is
// written: the console's events (Ctrl+C, a closed console, a logoff) reach
// the program as a quit through its console handler, which it handles
// after the write (lifecycle/datapack/end_signals_windows.cpp), and a
// file-size limit is no signal there. Nothing is held, nothing put back.
#include "files/held_signals.h"

HeldSignals::HeldSignals() = default;

HeldSignals::~HeldSignals() = default;

// No file-size limit raises a signal on Windows: a write past one fails as a full disk does.
void ignore_file_size_signal() {}
