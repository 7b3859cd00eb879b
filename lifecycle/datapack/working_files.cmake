# SPDX-License-Identifier: GPL-3.0-or-later
# The working files as the build knows them: their names read from
# working_files.inc, the list the programs include, as it stands.

# Sets <out_var> to the working files' names, in the list's order; the
# build is configured again when the list changes.
function(ostmere_working_file_names out_var)
    set(table ${CMAKE_SOURCE_DIR}/lifecycle/datapack/working_files.inc)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} names REGEX "^\"")
    list(TRANSFORM names REPLACE "^\"([^\"]+)\",$" "\\1")
    set(${out_var} ${names} PARENT_SCOPE)
endfunction()

# For a build that carries no unpacker of its own (the pages, Windows): sets
# <out_var> to the working files' paths in <folder>, and adds the command
# that makes them, <folder> emptied and every working file of <native_pack>
# taken out into it by the desktop's unpacker. <comment> is the build's line
# for it.
function(ostmere_unpacked_working_files folder native_pack comment out_var)
    ostmere_working_file_names(names)
    list(TRANSFORM names PREPEND ${folder}/ OUTPUT_VARIABLE files)
    add_custom_command(
        OUTPUT ${files}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
        COMMAND ${OSTMERE_NATIVE_BUILD}/bin/unpackdata ${native_pack} ${folder}
        DEPENDS ${native_pack}
        COMMENT "${comment}"
        VERBATIM)
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()
