# SPDX-License-Identifier: GPL-3.0-or-later
# The release, read from the Debian package's files so that it is written
# once (before project(), which takes the version): OSTMERE_RELEASE_VERSION
# and OSTMERE_RELEASE_REVISION from the first line of debian/changelog,
# OSTMERE_RELEASE_DATE (YYYY-MM-DD) and OSTMERE_RELEASE_MONTH ("December
# 2026") from its first trailer line, and OSTMERE_CONTROL_HOMEPAGE from
# debian/control's Homepage.

set(changelog "${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog")
set(control "${CMAKE_CURRENT_SOURCE_DIR}/debian/control")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}" "${control}")

file(STRINGS "${changelog}" heading LIMIT_COUNT 1)
if(NOT heading MATCHES "^ostmere \\(([0-9.]+)-([0-9a-z.+~]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with \"ostmere (<version>-<revision>) ...\": ${heading}")
endif()
set(OSTMERE_RELEASE_VERSION "${CMAKE_MATCH_1}")
set(OSTMERE_RELEASE_REVISION "${CMAKE_MATCH_2}")

file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(month_names January February March April May June July August September October November December)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog's first entry has no date of the form \"Mon, 21 Dec 2026 ...\": ${trailer}")
endif()
set(day "${CMAKE_MATCH_1}")
set(year "${CMAKE_MATCH_3}")
list(FIND months "${CMAKE_MATCH_2}" month)
if(month LESS 0)
    message(FATAL_ERROR "debian/changelog's first entry has an unknown month: ${trailer}")
endif()
list(GET month_names ${month} month_name)
math(EXPR month "${month} + 1")
if(month LESS 10)
    set(month "0${month}")
endif()
if(day LESS 10)
    set(day "0${day}")
endif()
set(OSTMERE_RELEASE_DATE "${year}-${month}-${day}")
set(OSTMERE_RELEASE_MONTH "${month_name} ${year}")

file(STRINGS "${control}" homepage REGEX "^Homepage: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Homepage: *" "" OSTMERE_CONTROL_HOMEPAGE "${homepage}")
