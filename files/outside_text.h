// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that comes from outside (a name from the data pack, a picture named
// in a help text, a line of a file) goes into messages for a terminal, where
// a control byte would act: an escape sequence clears the screen or colours
// it. Such bytes are shown escaped instead ("\x1b"), and so are the C1
// controls as UTF-8 writes them ("\xc2\x9b") and a backslash that could be
// taken for an escape.

#include <string>
#include <string_view>

std::string printable(std::string_view outside);

// printable for a path: the same, except that on Windows the folder
// separator '\' stays as it is (no Windows name holds one of its own), so
// that "C:\Games\b\x1b.rec" is shown as it would be typed, its controls
// still escaped. On Linux it is printable itself.
std::string printable_path(std::string_view path);
