# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the site's service worker: its cache named after the version and a
# digest of every file it keeps, so that any change makes a new cache.
# -DSITE=<folder> -DTEMPLATE=<service-worker.js.in> -DVERSION=<x.y.z> -DFILES=<a;b;...>
set(digest_input "")
set(quoted "")
foreach(name IN LISTS FILES)
    if(NOT IS_DIRECTORY ${SITE}/${name})
        file(SHA256 ${SITE}/${name} one)
        string(APPEND digest_input "${name} ${one}\n")
    endif()
    list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 12 digest)
set(SITE_VERSION "${VERSION}-${digest}")
list(JOIN quoted ", " SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
