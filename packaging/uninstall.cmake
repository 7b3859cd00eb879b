# SPDX-License-Identifier: GPL-3.0-or-later
# make uninstall: removes exactly what the last `make install` recorded (see
# install.cmake): each file or link it wrote, then each folder it made, when
# that folder is left empty. Nothing else: the player's game folder, the
# saved game, and files another program put in the same folders stay. The
# record is left naming the folders kept.
#   cmake -DRECORD=<record file> -P uninstall.cmake

if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "Nothing to uninstall: ${RECORD} is missing (it is written by make install).")
endif()
file(STRINGS "${RECORD}" lines)
set(folders)
foreach(line IN LISTS lines)
    if(line MATCHES "^file (/.*)$")
        set(file "${CMAKE_MATCH_1}")
        if(IS_SYMLINK "${file}" OR (EXISTS "${file}" AND NOT IS_DIRECTORY "${file}"))
            file(REMOVE "${file}")
            message(STATUS "Removed ${file}")
        else()
            message(STATUS "Already gone: ${file}")
        endif()
    elseif(line MATCHES "^folder (/.*)$")
        list(APPEND folders "${CMAKE_MATCH_1}")
    else()
        message(FATAL_ERROR "${RECORD} holds a line that is neither a file nor a folder: ${line}")
    endif()
endforeach()
# A folder goes only by rmdir, which refuses one that is not empty: asking
# first whether it is empty would read the path as a pattern (a "[" in it
# matches nothing), and a recursive remove would take what is left in it.
# The record then keeps the folders that stay, still the install's own: a
# later install carries them on, and never one made since by another program.
set(kept "")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
        execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0)
            message(STATUS "Removed ${folder}/")
        else()
            message(STATUS "Kept ${folder}/: rmdir refused it (not empty)")
            string(APPEND kept "folder ${folder}\n")
        endif()
    endif()
endforeach()
file(WRITE "${RECORD}" "${kept}")
