# SPDX-License-Identifier: GPL-3.0-or-later
# CMake's GoogleTest module, with the time limit of tests/time_limits.cmake
# on every case gtest_discover_tests registers. Found first on the module
# path, so every include(GoogleTest) of the project gets this one. CMake's
# FindGTest includes CMake's own module again, so this one makes its wrapper
# anew on every include, right after CMake's definition (which the wrapper
# then calls by its saved name). The default comes first, so a TIMEOUT among
# the caller's own PROPERTIES wins.
include(${CMAKE_ROOT}/Modules/GoogleTest.cmake)

function(gtest_discover_tests target)
    _gtest_discover_tests(${target} PROPERTIES TIMEOUT ${OSTMERE_TEST_TIMEOUT} ${ARGN})
endfunction()
