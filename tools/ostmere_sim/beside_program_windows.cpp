// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's own folder on Windows: the program file's, as the system
// names it (in UTF-16, so that any letter of the folder's name survives).
#include <windows.h>

#include <string>

#include "files/wide_path.h"
#include "tools/ostmere_sim/beside_program.h"

std::string beside_program(const std::string& name) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return name;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return name;
    return utf8_text(std::wstring_view(path).substr(0, slash + 1)) + name;
}
