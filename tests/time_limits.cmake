# SPDX-License-Identifier: GPL-3.0-or-later
# Every test gets a time limit, so a fault that makes one spin forever fails
# it instead of hanging the run. A test may set its own TIMEOUT (a longer
# soak, say) after adding it; every other test keeps the default, three
# times longer in the sanitizer build. Nothing is asked of whoever adds a
# test: add_test is wrapped here (included before any folder adds a test),
# gtest_discover_tests in tests/cmake/GoogleTest.cmake, which this puts first
# on the module path.
set(OSTMERE_TEST_TIMEOUT 120)
if(OSTMERE_SANITIZE)
    math(EXPR OSTMERE_TEST_TIMEOUT "${OSTMERE_TEST_TIMEOUT} * 3")
endif()

list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/cmake)

function(add_test)
    _add_test(${ARGV})
    # add_test(NAME name COMMAND ...) or the old add_test(name command ...).
    if(ARGV0 STREQUAL "NAME")
        set(name ${ARGV1})
    else()
        set(name ${ARGV0})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${OSTMERE_TEST_TIMEOUT})
endfunction()
