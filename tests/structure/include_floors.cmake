# SPDX-License-Identifier: GPL-3.0-or-later
# The rooms' floors: every quoted include in the sources names a room on the
# including room's own floor or one below it, never above (docs/architecture.md
# draws the floors), and only the window and page backends and the programs'
# mains include the platform's headers.
# Run: cmake -DSOURCE=<the tree> -P include_floors.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE)
    message(FATAL_ERROR "SOURCE names no source tree")
endif()

# Room, floor; the longer name of a nested room comes first. Rooms on one
# floor stay out of each other, except the kit's own rooms and the tests with
# the benchmarks (which share the tests' fixtures).
set(floors
    numbers 0 files 0 options 0
    kit/backends 1 kit/sdl 1 kit/web 1 kit 1
    colony 2 assets 2
    present 3
    screens 4
    lifecycle 5
    shell 6 helpview 6
    tools 7
    bench 8 tests 8)
# Arrows the floors would allow that still may not be drawn: the rules of
# the colony never touch the kit; the viewer and the tools never include the
# game's shell.
set(forbidden "colony>kit" "colony>kit/backends" "colony>kit/sdl" "colony>kit/web" "tools>shell" "tools>helpview")

set(rooms)
list(LENGTH floors count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET floors ${i} room)
    list(GET floors ${j} floor)
    list(APPEND rooms ${room})
    set(floor_of_${room} ${floor})
endforeach()

# The room a path inside the tree belongs to, or "" for none.
function(room_of path out)
    foreach(room IN LISTS rooms)
        string(LENGTH "${room}/" n)
        string(SUBSTRING "${path}" 0 ${n} head)
        if(head STREQUAL "${room}/")
            set(${out} ${room} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(kit_rooms kit kit/backends kit/sdl kit/web)
set(check_rooms bench tests)
set(faults)
set(checked 0)
set(sources)
foreach(top numbers files options kit colony assets present screens lifecycle shell helpview tools bench tests)
    file(GLOB_RECURSE found RELATIVE ${SOURCE}
        ${SOURCE}/${top}/*.h ${SOURCE}/${top}/*.cpp ${SOURCE}/${top}/*.c ${SOURCE}/${top}/*.inc)
    list(APPEND sources ${found})
endforeach()
foreach(source IN LISTS sources)
    room_of("${source}" from)
    # The platform (SDL, X, the browser) is the kit's window and page
    # backends' alone, and the programs' mains'.
    file(STRINGS ${SOURCE}/${source} platform REGEX "^[ \t]*#[ \t]*include[ \t]*<(SDL|emscripten|X11/)")
    if(platform AND NOT from MATCHES "^(kit/sdl|kit/web|tests|bench)$" AND NOT source MATCHES "_main\\.cpp$")
        list(GET platform 0 first)
        string(STRIP "${first}" first)
        list(APPEND faults "${source} has ${first}: only the window and page backends and the mains see the platform")
    endif()
    file(STRINGS ${SOURCE}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
        room_of("${target}" to)
        if(to STREQUAL "" OR to STREQUAL from)
            continue()
        endif()
        math(EXPR checked "${checked} + 1")
        set(why "")
        if(floor_of_${to} GREATER floor_of_${from})
            set(why "points up, from floor ${floor_of_${from}} to floor ${floor_of_${to}}")
        elseif("${from}>${to}" IN_LIST forbidden)
            set(why "is an arrow the house does not draw")
        elseif(floor_of_${to} EQUAL floor_of_${from})
            set(together FALSE)
            foreach(family kit_rooms check_rooms)
                if(from IN_LIST ${family} AND to IN_LIST ${family})
                    set(together TRUE)
                endif()
            endforeach()
            if(NOT together)
                set(why "joins two rooms of one floor")
            endif()
        endif()
        if(why)
            list(APPEND faults "${source} includes ${target}: ${from} -> ${to} ${why}")
        endif()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no include between rooms found under ${SOURCE}: the check looks at nothing")
endif()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the floors:\n  ${text}")
endif()
message(STATUS "${checked} includes between rooms, all on their floors")
