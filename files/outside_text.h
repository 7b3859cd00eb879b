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
