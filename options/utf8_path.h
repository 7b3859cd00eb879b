// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' paths are UTF-8 text, as the command line hands them over
// (on Windows too, whose programs take UTF-8 as their code page). A
// std::filesystem::path made from a narrow string, or turned back into
// one, reads those bytes in the system's local code page instead: on
// Windows "b\xc3\xa4r.rec" would come back as "b\xc3\x83\xc2\xa4r.rec". Every
// path between the two goes through here; on Linux the bytes pass as they are.

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path path_from_utf8(std::string_view utf8);
std::string utf8_from_path(const std::filesystem::path& path);
