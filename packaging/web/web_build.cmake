# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (configured with emcmake): the game and the help viewer
# as web pages in ${CMAKE_BINARY_DIR}/site, from the same libraries as the
# desktop programs, on the page's backend (kit/web). No window, archive, PNG
# or test libraries: the desktop build, named by OSTMERE_NATIVE_BUILD, has
# already made what needs a tool run (the kit's font, the data pack).

set(OSTMERE_NATIVE_BUILD "" CACHE PATH "The desktop build whose font and data pack the pages use")
if(NOT EXISTS "${OSTMERE_NATIVE_BUILD}/game/OSTMERE.QXD" OR NOT EXISTS "${OSTMERE_NATIVE_BUILD}/bin/unpackdata")
    message(FATAL_ERROR "The browser build needs a finished desktop build: set OSTMERE_NATIVE_BUILD "
                        "(now \"${OSTMERE_NATIVE_BUILD}\") to one (`make web` does).")
endif()

# Small before fast: the pages are downloaded, and Asyncify doubles the code.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz")
# Whole-page copies and fills as single WebAssembly instructions: the C
# library's own loops would take most of a frame's time.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)

include_directories(${CMAKE_SOURCE_DIR})
set(OSTMERE_SITE_DIR ${CMAKE_BINARY_DIR}/site)

add_subdirectory(numbers)
add_subdirectory(options)
add_subdirectory(kit)
add_subdirectory(kit/web)
add_subdirectory(files)
add_subdirectory(colony)
add_subdirectory(present)
add_subdirectory(screens)
add_subdirectory(lifecycle)
add_subdirectory(shell)
add_subdirectory(helpview)
add_subdirectory(packaging/web)
