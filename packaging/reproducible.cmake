# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside CPack once the package's files are staged, before they are
# packed: CPack gives every member of the package the time SOURCE_DATE_EPOCH
# when it is set; here it becomes the last commit's time when it is not, so
# that the same sources give the same package byte for byte wherever and
# whenever they are built.

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git -C "${CPACK_OSTMERE_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(NOT git_status EQUAL 0 OR epoch STREQUAL "")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set and ${CPACK_OSTMERE_SOURCE_DIR} is no git checkout: "
                            "set it to the sources' date (seconds since 1970) to make the package.")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a whole number of seconds, not \"${epoch}\".")
endif()
