# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers. The
# posix thread model gives std::thread and std::mutex; the win32 one has none.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OSTMERE_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${OSTMERE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSTMERE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OSTMERE_MINGW_TRIPLE}-windres)

# Libraries and headers only from the compiler's own folder and from
# OSTMERE_WINDOWS_DEPS (the dependencies built for Windows by build-deps.sh),
# never the host's; programs (the host's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${OSTMERE_MINGW_TRIPLE} ${OSTMERE_WINDOWS_DEPS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OSTMERE_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
