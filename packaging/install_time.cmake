# Runs when the files are installed, once the prefix is known (make install,
# cmake --install --prefix, or the Debian package's /usr): the launchers and
# the desktop entries name the installed programs by their full path, so they
# work whether or not the prefix's bin/ is on the PATH.
# In: OSTMERE_PACKAGING_SOURCE, OSTMERE_PACKAGING_BINARY, OSTMERE_PROGRAM_SUBDIR.

if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
    message(FATAL_ERROR "The install prefix must be an absolute path, not \"${CMAKE_INSTALL_PREFIX}\".")
endif()
if(CMAKE_INSTALL_PREFIX MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The install prefix must not hold line breaks or tabs.")
endif()

set(program_dir "${CMAKE_INSTALL_PREFIX}/${OSTMERE_PROGRAM_SUBDIR}")
set(bin_dir "${CMAKE_INSTALL_PREFIX}/bin")
set(made "${OSTMERE_PACKAGING_BINARY}/installed")
file(MAKE_DIRECTORY "${made}")

# In the launcher the folder stands in single quotes, where only a quote
# itself needs care: ' becomes '\''.
string(REPLACE "'" "'\\''" PROGRAM_DIR "${program_dir}")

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
