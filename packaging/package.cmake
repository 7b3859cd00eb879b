# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: ostmere_<version>-<revision>_amd64.deb in the build
# folder, in Debian's games layout. Its dependencies are computed from the
# shared libraries the programs link. The same sources give the same package
# byte for byte (see reproducible.cmake).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${OSTMERE_PACKAGE_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colony-management game on an island plateau")
set(CPACK_PACKAGE_DESCRIPTION
    "On the high plateau of Ostmere, cut off from the world below by its cliffs,
lives a colony of women. The player gives each woman her work, orders
buildings paid in rocks and wood, and keeps the colony's stocks through the
weeks and years, drawn 640x480 in 256 colours.

The package also holds the help viewer kestrin, which pages through the
island's history, its culture and the game's manual.")
set(CPACK_PACKAGE_CONTACT "${OSTMERE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The launchers and desktop entries are made at install time from the prefix:
# the package's files must be installed for /usr, into the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES OSTMERE_INSTALL_LAYOUT=games)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.cmake)
set(CPACK_OSTMERE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
