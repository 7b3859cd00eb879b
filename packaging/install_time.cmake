# SPDX-License-Identifier: GPL-3.0-or-later
# Runs when the files are installed, once the prefix is known (make install,
# cmake --install --prefix, or the Debian package's /usr): the programs, the
# data pack, the launchers and the desktop entries, in the layout asked for.
# The launchers and desktop entries name the installed files by their full
# path, so they work whether or not the commands' folder is on the PATH.
# In: OSTMERE_PACKAGING_SOURCE, OSTMERE_PACKAGING_BINARY, OSTMERE_USER_LAYOUT,
# OSTMERE_GAMES_LAYOUT, OSTMERE_PROGRAM_FILES, OSTMERE_PACK_FILE, OSTMERE_STRIP;
# OSTMERE_INSTALL_LAYOUT (user or games; the package asks for games).

if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
    message(FATAL_ERROR "The install prefix must be an absolute path, not \"${CMAKE_INSTALL_PREFIX}\".")
endif()
if(CMAKE_INSTALL_PREFIX MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The install prefix must not hold line breaks or tabs.")
endif()

if(NOT DEFINED OSTMERE_INSTALL_LAYOUT OR OSTMERE_INSTALL_LAYOUT STREQUAL "user")
    set(layout ${OSTMERE_USER_LAYOUT})
elseif(OSTMERE_INSTALL_LAYOUT STREQUAL "games")
    set(layout ${OSTMERE_GAMES_LAYOUT})
else()
    message(FATAL_ERROR "OSTMERE_INSTALL_LAYOUT is user or games, not \"${OSTMERE_INSTALL_LAYOUT}\".")
endif()
list(GET layout 0 bin_subdir)
list(GET layout 1 program_subdir)
list(GET layout 2 pack_subdir)
set(bin_dir "${CMAKE_INSTALL_PREFIX}/${bin_subdir}")
set(program_dir "${CMAKE_INSTALL_PREFIX}/${program_subdir}")
set(pack_dir "${CMAKE_INSTALL_PREFIX}/${pack_subdir}")
set(made "${OSTMERE_PACKAGING_BINARY}/installed")
file(REMOVE_RECURSE "${made}")
file(MAKE_DIRECTORY "${made}")

file(INSTALL DESTINATION "${program_dir}" TYPE PROGRAM FILES ${OSTMERE_PROGRAM_FILES})
if(CMAKE_INSTALL_DO_STRIP)
    # As Debian strips its programs: symbols, and the compiler's notes in .comment.
    foreach(program IN LISTS OSTMERE_PROGRAM_FILES)
        get_filename_component(name "${program}" NAME)
        execute_process(COMMAND "${OSTMERE_STRIP}" --remove-section=.comment --remove-section=.note
                                "$ENV{DESTDIR}${program_dir}/${name}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
file(INSTALL DESTINATION "${pack_dir}" TYPE FILE FILES "${OSTMERE_PACK_FILE}")
if(NOT pack_dir STREQUAL program_dir)
    # The launcher looks for the pack beside the programs: a relative link
    # there keeps the one pack in its architecture-independent folder.
    get_filename_component(pack_name "${OSTMERE_PACK_FILE}" NAME)
    file(RELATIVE_PATH link_target "${program_dir}" "${pack_dir}/${pack_name}")
    file(CREATE_LINK "${link_target}" "${made}/${pack_name}" SYMBOLIC)
    file(INSTALL DESTINATION "${program_dir}" TYPE FILE FILES "${made}/${pack_name}")
endif()

# In the launcher a folder stands in single quotes, where only a quote
# itself needs care: ' becomes '\''.
string(REPLACE "'" "'\\''" PROGRAM_DIR "${program_dir}")
string(REPLACE "'" "'\\''" PACK_DIR "${pack_dir}")

# A desktop entry's Exec: a path of plain characters as it is; any other in
# double quotes, with " ` $ \ escaped by a backslash, every backslash then
# doubled for the entry's string escapes, and % doubled for the field codes.
function(desktop_exec path out)
    if(path MATCHES "^[A-Za-z0-9/._+-]+$")
        set(${out} "${path}" PARENT_SCOPE)
        return()
    endif()
    string(REPLACE "\\" "\\\\" quoted "${path}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    string(REPLACE "`" "\\`" quoted "${quoted}")
    string(REPLACE "$" "\\$" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

foreach(entry IN ITEMS "ostmere:Ostmere" "kestrin:Ostmere Help")
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 PROGRAM)
    list(GET parts 1 TITLE)
    set(LAUNCHER "${PROGRAM}")
    configure_file("${OSTMERE_PACKAGING_SOURCE}/launcher.sh.in" "${made}/bin/${PROGRAM}" @ONLY)
    desktop_exec("${bin_dir}/${PROGRAM}" EXEC)
    configure_file("${OSTMERE_PACKAGING_SOURCE}/${PROGRAM}.desktop.in" "${made}/applications/${PROGRAM}.desktop" @ONLY)
endforeach()

file(INSTALL DESTINATION "${bin_dir}" TYPE PROGRAM FILES "${made}/bin/ostmere" "${made}/bin/kestrin")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${made}/applications/ostmere.desktop" "${made}/applications/kestrin.desktop")
