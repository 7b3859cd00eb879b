# SPDX-License-Identifier: GPL-3.0-or-later
# Packs FOLDER into ZIP as one folder NAME, the files in a fixed order and
# dated by SOURCE_DATE_EPOCH (the last commit) when it is set.
cmake_minimum_required(VERSION 3.25)
set(stage ${ZIP}.stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY ${FOLDER}/ DESTINATION ${stage}/${NAME})
set(mtime_option)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND date -u -d @$ENV{SOURCE_DATE_EPOCH} "+%Y-%m-%d %H:%M:%S"
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(mtime_option "--mtime=${date}")
endif()
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${mtime_option} ${NAME}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${stage})
if(failed)
    message(FATAL_ERROR "The zip ${ZIP} could not be made")
endif()
