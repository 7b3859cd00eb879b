# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (cross-compiled with tools/windows/mingw-w64-x86_64.cmake):
# the game, the help viewer and the simulator as 64-bit Windows programs, on
# the window backend over SDL2, from the same libraries as the desktop's.
# The desktop build, named by OSTMERE_NATIVE_BUILD, has already made what
# needs a tool run (the kit's font, the data pack, the icons); the working
# files are taken out of the pack at build time, as for the browser pages,
# so that no archive or PNG library is needed here.

set(OSTMERE_NATIVE_BUILD "" CACHE PATH "The desktop build whose font, data pack and icons the Windows build uses")
foreach(made IN ITEMS game/OSTMERE.QXD bin/unpackdata kit/builtin_font_8x14.cpp icons/window_icons.cpp)
    if(NOT EXISTS "${OSTMERE_NATIVE_BUILD}/${made}")
        message(FATAL_ERROR "The Windows build needs a finished desktop build: set OSTMERE_NATIVE_BUILD "
                            "(now \"${OSTMERE_NATIVE_BUILD}\") to one (`make windows` does).")
    endif()
endforeach()

enable_language(RC)
find_package(SDL2 REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# The same game to the bit: SSE arithmetic (never the x87's wider registers)
# and no fused multiply-adds, as on Linux.
add_compile_options(-msse2 -mfpmath=sse -ffp-contract=off)
# Wide-character Windows calls, and no min/max macros in the way of std::min.
# localtime_r, as on Linux, from the C library's POSIX functions; printf and
# strtod from MinGW's own C99 library, which round as glibc's do (the system's
# older ones do not, at the ends of the double range).
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 _POSIX_THREAD_SAFE_FUNCTIONS
                        __USE_MINGW_ANSI_STDIO=1)
# The C++ runtime and the threads inside the programs: SDL2.dll is the one DLL beside them.
add_link_options(-static -static-libgcc -static-libstdc++)
# The players' programs without their symbol tables (a third of their size).
add_link_options("$<$<CONFIG:Release,MinSizeRel>:-s>")
# The stack protector of the distribution's flags lives in libssp there.
add_link_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-fstack-protector-strong>")

include_directories(${CMAKE_SOURCE_DIR})
set(OSTMERE_WINDOWS_DIR ${CMAKE_BINARY_DIR}/Ostmere)
set(OSTMERE_GAME_DIR ${OSTMERE_WINDOWS_DIR})

add_subdirectory(numbers)
add_subdirectory(options)
add_subdirectory(kit)
add_subdirectory(kit/sdl)
add_subdirectory(files)
add_subdirectory(colony)
add_subdirectory(present)
add_subdirectory(screens)
add_subdirectory(lifecycle)
# The window icons, rendered by the desktop build's icon maker.
add_library(ostmere_window_icons STATIC ${OSTMERE_NATIVE_BUILD}/icons/window_icons.cpp)
target_link_libraries(ostmere_window_icons PUBLIC ostmere_kit_sdl)
add_subdirectory(shell)
add_subdirectory(helpview)
add_subdirectory(tools/ostmere_sim)
add_subdirectory(packaging/windows)
if(OSTMERE_TESTS)
    # ctest runs the Windows test programs under Wine.
    set(OSTMERE_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine, which runs the Windows tests")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${OSTMERE_WINE})
    enable_testing()
    add_subdirectory(tests/windows)
endif()
