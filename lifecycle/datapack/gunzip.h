// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unpacking the gzip layer of the data pack in memory, all of it: every
// member's CRC and length are checked at its end, so a pack with a flipped
// or missing byte anywhere is found out before any of it is used.

#include <cstddef>
#include <string>
#include <string_view>

// Empty on success with `out` holding the unpacked bytes; otherwise why the
// bytes are not a sound gzip stream of at most `max_out` unpacked bytes.
std::string gunzip_whole(std::string_view packed, std::size_t max_out, std::string& out);
