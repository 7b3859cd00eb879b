# SPDX-License-Identifier: GPL-3.0-or-later
# Runs psf_font --raw as the data pack's build does and checks the result.
execute_process(COMMAND ${TOOL} --raw ${FONT} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "psf_font --raw failed: ${status}")
endif()
file(SIZE ${OUT} size)
if(NOT size EQUAL 4096)
    message(FATAL_ERROR "psf_font --raw wrote ${size} bytes, not 4096")
endif()
execute_process(COMMAND ${TOOL} --raw ${FONT}.missing ${OUT}.missing RESULT_VARIABLE status)
if(status EQUAL 0)
    message(FATAL_ERROR "psf_font --raw succeeded on a missing font")
endif()
