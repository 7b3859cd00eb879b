# SPDX-License-Identifier: GPL-3.0-or-later
# The flags a distribution builds with. CMake takes CFLAGS, CXXFLAGS and
# LDFLAGS from the environment when a build folder is first configured, but
# not CPPFLAGS: those are kept here. Release builds get the hardening Debian
# asks for (PIE is the compiler's default, relro and bind-now are set on the
# programs) unless the flags given choose their own, and keep the source and
# build folders' paths out of what they make, so that the same sources give
# the same programs wherever they are built.

set(OSTMERE_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING
    "Preprocessor flags for every compile (CPPFLAGS when the build folder was first configured)")
# debhelper has already put them at the end of CFLAGS and CXXFLAGS: not twice.
string(STRIP "${OSTMERE_CPPFLAGS}" cppflags)
string(FIND " ${CMAKE_CXX_FLAGS} " " ${cppflags} " cppflags_given)
if(cppflags_given EQUAL -1)
    separate_arguments(ostmere_cppflags UNIX_COMMAND "${OSTMERE_CPPFLAGS}")
    add_compile_options(${ostmere_cppflags})
endif()

set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
set(given_flags "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS} ${OSTMERE_CPPFLAGS}")
if(NOT given_flags MATCHES "_FORTIFY_SOURCE")
    add_compile_options("$<${optimised}:-D_FORTIFY_SOURCE=2>")
endif()
if(NOT given_flags MATCHES "-f(no-)?stack-protector")
    add_compile_options("$<${optimised}:-fstack-protector-strong>")
endif()
# The compiler applies the last matching map first: the build folder, which
# may lie inside the source folder, comes last. A distribution's build (type
# None) is mapped too: dpkg-buildflags maps no folder whose path has a space.
set(shipped "$<CONFIG:Release,RelWithDebInfo,MinSizeRel,None>")
add_compile_options("$<${shipped}:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>"
                    "$<${shipped}:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")
