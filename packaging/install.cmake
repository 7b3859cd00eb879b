# SPDX-License-Identifier: GPL-3.0-or-later
# make install: installs the build under PREFIX (below DESTDIR, when set) and
# records what it really wrote, for `make uninstall`: every file with its
# DESTDIR, and every folder the install made, which did not exist before.
# Which folders those are is learned from a trial install into a scratch
# folder first, so nothing is guessed afterwards.
#   cmake -DBUILD=<build folder> -DPREFIX=<absolute prefix> [-DDESTDIR=<absolute folder>]
#         [-DRECORD=<record file>] -P install.cmake
# The record (default <build>/installed-files.txt) holds one "file <path>" or
# "folder <path>" per line, the folders deepest first.

foreach(needed IN ITEMS BUILD PREFIX)
    if(NOT ${needed})
        message(FATAL_ERROR "install.cmake needs -D${needed}=...")
    endif()
endforeach()
if(NOT IS_ABSOLUTE "${PREFIX}")
    message(FATAL_ERROR "The install prefix must be an absolute path, not \"${PREFIX}\".")
endif()
if(DESTDIR AND NOT IS_ABSOLUTE "${DESTDIR}")
    message(FATAL_ERROR "DESTDIR must be an absolute path, not \"${DESTDIR}\".")
endif()
if(NOT RECORD)
    set(RECORD "${BUILD}/installed-files.txt")
endif()
string(REGEX REPLACE "/+$" "" DESTDIR "${DESTDIR}")

function(install_into destdir log)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${destdir}"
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

# The folders the real install will make: every missing folder on the way
# to a written file.
set(made_folders)
foreach(path IN LISTS written)
    get_filename_component(folder "${path}" DIRECTORY)
    while(NOT folder STREQUAL "/" AND NOT IS_DIRECTORY "${DESTDIR}${folder}")
        list(APPEND made_folders "${DESTDIR}${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES made_folders)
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
list(LENGTH made_folders folder_count)
message(STATUS "Installed ${file_count} files under ${DESTDIR}${PREFIX} (${folder_count} new folders); the list is ${RECORD}")
