# SPDX-License-Identifier: GPL-3.0-or-later
# Runs when the files are installed, once the prefix is known (make install,
# cmake --install --prefix, the Debian package's /usr): the programs, the
# data pack and the simulator's data, the launchers and the desktop entries.
# The prefixes /usr and /usr/local get Debian's games layout, any other the
# layout of a user's own (see CMakeLists.txt). The launchers and desktop
# entries name the installed files by their full path, so they work whether
# or not the commands' folder is on the PATH.
# In: OSTMERE_PACKAGING_SOURCE, OSTMERE_PACKAGING_BINARY, OSTMERE_USER_LAYOUT,
# OSTMERE_GAMES_LAYOUT, OSTMERE_APP_ID, OSTMERE_PROGRAM_FILES,
# OSTMERE_SIM_FILE, OSTMERE_DATA_FILES (the pack first).

if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
    message(FATAL_ERROR "The install prefix must be an absolute path, not \"${CMAKE_INSTALL_PREFIX}\".")
endif()
if(CMAKE_INSTALL_PREFIX MATCHES "[;\n\r\t]")
    message(FATAL_ERROR "The install prefix must not hold semicolons, line breaks or tabs.")
endif()

string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr" OR prefix STREQUAL "/usr/local")
    set(layout "${OSTMERE_GAMES_LAYOUT}")
else()
    set(layout "${OSTMERE_USER_LAYOUT}")
endif()
list(GET layout 0 bin_subdir)
list(GET layout 1 program_subdir)
list(GET layout 2 pack_subdir)
set(bin_dir "${prefix}/${bin_subdir}")
set(program_dir "${prefix}/${program_subdir}")
set(pack_dir "${prefix}/${pack_subdir}")
set(made "${OSTMERE_PACKAGING_BINARY}/installed")
file(REMOVE_RECURSE "${made}")
file(MAKE_DIRECTORY "${made}/bin")

file(INSTALL DESTINATION "${program_dir}" TYPE PROGRAM FILES ${OSTMERE_PROGRAM_FILES} "${OSTMERE_SIM_FILE}")
file(INSTALL DESTINATION "${pack_dir}" TYPE FILE FILES ${OSTMERE_DATA_FILES})
if(NOT pack_dir STREQUAL program_dir)
    # The launchers and the simulator look for their data beside the
    # programs: relative links there keep the one copy in its
    # architecture-independent folder.
    foreach(data IN LISTS OSTMERE_DATA_FILES)
        get_filename_component(name "${data}" NAME)
        file(RELATIVE_PATH link_target "${program_dir}" "${pack_dir}/${name}")
        file(CREATE_LINK "${link_target}" "${made}/${name}" SYMBOLIC)
        file(INSTALL DESTINATION "${program_dir}" TYPE FILE FILES "${made}/${name}")
    endforeach()
endif()
# The simulator needs no game folder: its command is a link to the program.
get_filename_component(sim_name "${OSTMERE_SIM_FILE}" NAME)
file(RELATIVE_PATH link_target "${bin_dir}" "${program_dir}/${sim_name}")
file(CREATE_LINK "${link_target}" "${made}/bin/${sim_name}" SYMBOLIC)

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

foreach(entry IN ITEMS "ostmere:Ostmere:${OSTMERE_APP_ID}" "kestrin:Ostmere Help:${OSTMERE_APP_ID}.Help")
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 PROGRAM)
    list(GET parts 1 TITLE)
    list(GET parts 2 ICON)
    set(LAUNCHER "${PROGRAM}")
    configure_file("${OSTMERE_PACKAGING_SOURCE}/launcher.sh.in" "${made}/bin/${PROGRAM}" @ONLY)
    desktop_exec("${bin_dir}/${PROGRAM}" EXEC)
    configure_file("${OSTMERE_PACKAGING_SOURCE}/${PROGRAM}.desktop.in" "${made}/applications/${ICON}.desktop" @ONLY)
endforeach()

file(INSTALL DESTINATION "${bin_dir}" TYPE PROGRAM FILES "${made}/bin/ostmere" "${made}/bin/kestrin" "${made}/bin/${sim_name}")
file(INSTALL DESTINATION "${prefix}/share/applications" TYPE FILE
     FILES "${made}/applications/${OSTMERE_APP_ID}.desktop" "${made}/applications/${OSTMERE_APP_ID}.Help.desktop")
