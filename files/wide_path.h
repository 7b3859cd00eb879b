// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows side of the programs' paths and reasons. Inside the programs a
// path is UTF-8, as on Linux; Windows is asked with UTF-16 paths, so that a
// folder with any letter in its name works whatever the system's code page.

#include <string>
#include <string_view>

std::wstring wide_path(std::string_view utf8);
std::string utf8_text(std::wstring_view wide);

// The folder of the program's own file, as the system names it, with its
// backslash; "" when it cannot be known.
std::string program_folder();

// The system's sentence for a Windows error code, without its full stop
// ("Access is denied"), as strerror gives one on Linux.
std::string windows_reason(unsigned long error_code);

// What an open handle names, as a file type mode of <sys/stat.h> (_S_IFDIR,
// _S_IFCHR for a device such as NUL, _S_IFIFO); 0 for a file on a disk.
unsigned windows_file_type(void* handle);
