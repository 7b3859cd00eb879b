// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows keeps nothing for a HeldSignals (files/held_signals_windows.cpp).

struct HeldSignalsState {};
