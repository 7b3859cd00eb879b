# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one of the site's pages from page.html.in, the head and the stage
# that every page shares, with what differs set by the page's own file.
# -DTEMPLATE=<page.html.in> -DPAGE=<index.page.cmake> -DOUT=<index.html>
#
# The page's file sets TITLE, PROGRAM (ostmere or kestrin), NAME (the
# program's name in the page's words), SCREEN_LABEL (the picture's), KEYS
# (the keys of the key bar, by their KeyboardEvent names: Escape, Enter,
# PageUp, PageDown and the four arrows) and BAR (the bar's controls, as
# markup, a line each); and, when it wants them, FITS_PHONE (the picture
# fills a phone's whole screen, notch and all, on black), PRELOAD_NOTE (a
# comment on the preloads), MODE (the page's data-mode) and STAGE (markup of
# its own over the picture).
include(${PAGE})

# The key bar: a button for each key, an arrow drawn as one and named.
set(label_Escape Esc)
set(label_Enter Enter)
set(label_PageUp PgUp)
set(label_PageDown PgDn)
set(arrow_Left 8592)
set(arrow_Up 8593)
set(arrow_Right 8594)
set(arrow_Down 8595)
set(buttons "")
foreach(key IN LISTS KEYS)
    set(button "  <button type=\"button\" tabindex=\"-1\" data-key=\"${key}\"")
    if(key MATCHES "^Arrow(Left|Up|Right|Down)$")
        string(APPEND button " aria-label=\"${CMAKE_MATCH_1}\">&#${arrow_${CMAKE_MATCH_1}};")
    elseif(DEFINED label_${key})
        string(APPEND button ">${label_${key}}")
    else()
        message(FATAL_ERROR "${PAGE}: the key bar has no button for ${key}")
    endif()
    string(APPEND buttons "${button}</button>\n")
endforeach()
set(KEYS "${buttons}")
if(FITS_PHONE)
    set(VIEWPORT "width=device-width, initial-scale=1, viewport-fit=cover")
    set(THEME_COLOR "<meta name=\"theme-color\" content=\"#000000\">")
else()
    set(VIEWPORT "width=device-width, initial-scale=1")
    set(THEME_COLOR "")
endif()
if(PRELOAD_NOTE)
    set(PRELOAD_NOTE "<!-- ${PRELOAD_NOTE} -->")
endif()
if(MODE)
    set(MODE " data-mode=\"${MODE}\"")
endif()
# The markup's own last line end is the template's.
string(REGEX REPLACE "\n$" "" KEYS "${KEYS}")
string(REGEX REPLACE "\n$" "" BAR "${BAR}")
string(REGEX REPLACE "\n$" "" STAGE "${STAGE}")
file(READ ${TEMPLATE} template)
string(CONFIGURE "${template}" page @ONLY)
# A line left empty is one this page does without.
string(REGEX REPLACE "\n\n+" "\n" page "${page}")
file(WRITE ${OUT} "${page}")
