# SPDX-License-Identifier: GPL-3.0-or-later
# What an install puts beside the program (menu entry, icons, AppStream
# metadata, manual page, copyright and changelog), and the Debian package made
# of it by CPack: scripts/package.sh builds it.

set(KRONOPAX_APP_ID io.github.kronopax.kronopax)
set(res ${PROJECT_SOURCE_DIR}/resources)

install(FILES ${res}/desktop/kronopax.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${res}/desktop/${KRONOPAX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${res}/icons/AS.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME kronopax.svg)
file(GLOB icon_sizes RELATIVE ${res}/icons/hicolor ${res}/icons/hicolor/*x*)
foreach(size IN LISTS icon_sizes)
  install(FILES ${res}/icons/hicolor/${size}/kronopax.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# Debian wants the manual page and a native package's changelog compressed,
# without a time stamp in the gzip header, so the package builds the same twice.
set(compressed)
foreach(pair "man/kronopax.1;kronopax.1.gz" "debian/changelog;changelog.gz")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/gz/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/gz
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${res}/${from} ${PROJECT_BINARY_DIR}/gz/${to}
    DEPENDS ${res}/${from} VERBATIM)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/gz/${to})
endforeach()
add_custom_target(kronopax_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/gz/kronopax.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kronopax)
install(FILES ${PROJECT_BINARY_DIR}/gz/changelog.gz ${res}/debian/copyright DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kronopax)
set(CPACK_PACKAGE_VENDOR "The KRONOPAX developers")
set(CPACK_PACKAGE_CONTACT "The KRONOPAX developers <kronopax@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# CPack writes this line as the synopsis and the description below it, so the
# description does not repeat it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess clock with a score sheet for two players at one computer")
set(CPACK_PACKAGE_DESCRIPTION [[
KRONOPAX is a desktop chess clock for two players who share one computer.
Each player ends his move with his own clock button, the space bar or his
own mouse button, and is charged exactly the time his clock ran.

SCORIX, its score sheet, shows a board below the clock on which the players
re-enact their moves, so that the game is written down for them: both move
lists, standard short algebraic movetext, saved games and a PGN export.

The program speaks English, French and Turkish.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kronopax/kronopax)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binary through dpkg-shlibdeps; what it loads
# by other means is named here: the fonts it draws with, Qt's platform
# plugins (X11's among them) and Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation2, fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
