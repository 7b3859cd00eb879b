# SPDX-License-Identifier: GPL-3.0-or-later
# make install: installs the build under PREFIX (below DESTDIR, when set) and
# records what it really wrote, for `make uninstall`: every file with its
# DESTDIR, and every folder the install made, which did not exist before
# (with those an earlier install of the same record made, still there).
# Which files and folders those are is learned from a trial install into a
# scratch folder first, so nothing is guessed afterwards. A file already
# standing where the install would write, which no install of this record
# wrote, is another program's: the install refuses it, naming it, unless
# FORCE is set, and then replaces it.
#   cmake -DBUILD=<build folder> -DPREFIX=<prefix> [-DDESTDIR=<folder>]
#         [-DRECORD=<record file>] [-DFORCE=1] -P install.cmake
# Relative folders are taken from the current folder. The record (default
# <build>/installed-files.txt) holds one "file <path>" or "folder <path>"
# per line, the folders deepest first.

cmake_minimum_required(VERSION 3.25)

function(refuse text)
    message(FATAL_ERROR "Nothing was installed: ${text}")
endfunction()

foreach(needed IN ITEMS BUILD PREFIX)
    if("${${needed}}" STREQUAL "")
        refuse("it needs -D${needed}=...")
    endif()
endforeach()
# CMake keeps lists as text split at semicolons: such a folder cannot be
# held as one path, here nor in the build's own install scripts.
foreach(folder IN ITEMS BUILD PREFIX DESTDIR RECORD)
    if("${${folder}}" MATCHES "[;\n\r\t]")
        refuse("${folder} \"${${folder}}\" holds a semicolon, a tab or a line break, which CMake cannot keep in a path; choose another")
    endif()
    if(NOT "${${folder}}" STREQUAL "")
        get_filename_component(${folder} "${${folder}}" ABSOLUTE)
    endif()
endforeach()
# Nor does a list split between square brackets: the installed paths, which
# start with these two, would run together in one unless they pair up.
foreach(folder IN ITEMS PREFIX DESTDIR)
    string(REGEX REPLACE "[^[]" "" opening "${${folder}}")
    string(REGEX REPLACE "[^]]" "" closing "${${folder}}")
    string(LENGTH "${opening}" opening)
    string(LENGTH "${closing}" closing)
    if(NOT opening EQUAL closing)
        refuse("${folder} \"${${folder}}\" holds a \"[\" or \"]\" without its pair, which CMake cannot keep in a list of paths; choose another")
    endif()
endforeach()
if("${RECORD}" STREQUAL "")
    set(RECORD "${BUILD}/installed-files.txt")
endif()
string(REGEX REPLACE "/+$" "" DESTDIR "${DESTDIR}")

# Under umask 022: CMake makes the folders on the way with the umask applied
# to its default permissions, so a umask of 077 would leave them 0700 and
# the programs closed to every other user. The files get modes of their own.
function(install_into destdir log)
    execute_process(COMMAND sh -c "umask 022 && exec \"$0\" \"$@\"" "${CMAKE_COMMAND}" -E env "DESTDIR=${destdir}"
                            "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                    OUTPUT_FILE "${log}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(READ "${log}" output)
        message(FATAL_ERROR "The install failed:\n${output}")
    endif()
endfunction()

# The trial: which paths, relative to the root, the install writes. CMake's
# own manifest names them without DESTDIR.
string(RANDOM LENGTH 12 token)
set(trial "${BUILD}/install-trial-${token}")
install_into("${trial}" "${trial}.log")
file(STRINGS "${BUILD}/install_manifest.txt" written)
file(REMOVE_RECURSE "${trial}")
file(REMOVE "${trial}.log")

# What the last install of this record wrote: those files may be replaced.
set(ours)
if(EXISTS "${RECORD}")
    file(STRINGS "${RECORD}" recorded REGEX "^file /")
    foreach(line IN LISTS recorded)
        string(REGEX REPLACE "^file " "" line "${line}")
        list(APPEND ours "${line}")
    endforeach()
endif()
set(foreign)
foreach(path IN LISTS written)
    set(target "${DESTDIR}${path}")
    if((EXISTS "${target}" OR IS_SYMLINK "${target}") AND NOT "${target}" IN_LIST ours)
        list(APPEND foreign "${target}")
    endif()
endforeach()
if(foreign)
    if(NOT FORCE)
        list(JOIN foreign ", " names)
        refuse("not installing over files no install of this build wrote: ${names}; move them away, or replace them with make install FORCE=1")
    endif()
    # Removed first, so that each is written anew: CMake leaves a file
    # with the same time as "Up-to-date" and never copies it.
    foreach(target IN LISTS foreign)
        message(STATUS "Replacing ${target}")
        file(REMOVE "${target}")
    endforeach()
endif()

# The folders the real install will make: every missing folder on the way
# to a written file, up to the first one that exists (the root at worst).
set(made_folders)
foreach(path IN LISTS written)
    get_filename_component(folder "${DESTDIR}${path}" DIRECTORY)
    while(NOT IS_DIRECTORY "${folder}")
        list(APPEND made_folders "${folder}")
        get_filename_component(parent "${folder}" DIRECTORY)
        if("${parent}" STREQUAL "${folder}" OR "${parent}" STREQUAL "")
            break()
        endif()
        set(folder "${parent}")
    endwhile()
endforeach()
list(REMOVE_DUPLICATES made_folders)
list(LENGTH made_folders new_folder_count)
# The folders an earlier install of this record made stand already, so this
# install would not count them as made: those still there are kept in the
# record, or a reinstall would leave them behind at the uninstall.
if(EXISTS "${RECORD}")
    file(STRINGS "${RECORD}" recorded REGEX "^folder /")
    foreach(line IN LISTS recorded)
        string(REGEX REPLACE "^folder " "" line "${line}")
        if(IS_DIRECTORY "${line}" AND NOT IS_SYMLINK "${line}")
            list(APPEND made_folders "${line}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES made_folders)
endif()
# Deepest first, so that each is empty when its turn comes.
list(SORT made_folders ORDER DESCENDING)

install_into("${DESTDIR}" "${BUILD}/install.log")
file(STRINGS "${BUILD}/install_manifest.txt" written)
set(record "")
foreach(path IN LISTS written)
    string(APPEND record "file ${DESTDIR}${path}\n")
endforeach()
foreach(folder IN LISTS made_folders)
    string(APPEND record "folder ${folder}\n")
endforeach()
file(WRITE "${RECORD}" "${record}")
list(LENGTH written file_count)
message(STATUS "Installed ${file_count} files under ${DESTDIR}${PREFIX} (${new_folder_count} new folders); the list is ${RECORD}")
