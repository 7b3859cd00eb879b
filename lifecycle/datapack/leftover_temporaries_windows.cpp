// SPDX-License-Identifier: GPL-3.0-or-later
// The leftover temporaries on Windows: the same names as on Linux, found
// with FindFirstFileW. Only plain files are removed (no folder, no link).
#include <windows.h>

#include <string>

#include "files/wide_path.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/leftover_temporaries.h"

int remove_leftover_temporaries() {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(L"*", &entry);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        if ((entry.dwFileAttributes & kNotPlain) != 0) continue;
        if (!is_leftover_temporary(utf8_text(entry.cFileName))) continue;
        if (::DeleteFileW(entry.cFileName)) ++removed;
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return removed;
}
