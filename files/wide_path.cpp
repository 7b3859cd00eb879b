// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/wide_path.h"

#include <windows.h>

#include <sys/stat.h>

// Converts text between UTF-8 and the UTF-16 of the wide Windows calls, and words the system's
// answers about the program's folder, an error code or an open handle. Both conversions ask the
// system twice, first for the length and then to fill a string of that size; a failed one gives an
// empty string. program_folder and windows_reason pass their results through utf8_text.
std::wstring wide_path(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int needed = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
    if (needed > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), needed);
    return wide;
}

std::string utf8_text(std::wstring_view wide) {
    if (wide.empty()) return {};
    // With the length given, no closing zero is counted, so needed is the exact size of the
    // result.
    const int size = static_cast<int>(wide.size());
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

std::string program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A name that was cut returns the full buffer size, so only a smaller length is whole;
        // otherwise the buffer doubles, from 260 to 520 and on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : utf8_text(std::wstring_view(path).substr(0, slash + 1));
}

std::string windows_reason(unsigned long error_code) {
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address in text, hence the cast and the
    // LocalFree below.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error_code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? utf8_text(std::wstring_view(text, length)) : std::string();
    if (text != nullptr) ::LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason.empty() ? "Windows error " + std::to_string(error_code) : reason;
}

unsigned windows_file_type(void* handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK:
        // A folder's handle also counts as FILE_TYPE_DISK; only its attributes tell it from a
        // file.
        if (::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return _S_IFDIR;
        }
        return 0;
    case FILE_TYPE_PIPE: return _S_IFIFO;
    case FILE_TYPE_CHAR: return _S_IFCHR;
    // The whole type mask equals none of the single types, so an unknown handle passes for neither
    // a file nor a folder.
    default: return _S_IFMT;
    }
}
