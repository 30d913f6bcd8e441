# The one Debian package of the three programs (scripts/package builds it):
# CPack's settings, and the copyright file and changelog that Debian wants in
# share/doc/reader-module-tool. The package is native (its version has no
# Debian revision), so its changelog is changelog.gz, not changelog.Debian.gz.

include(GNUInstallDirs)
set(RMT_PACKAGE reader-module-tool)
set(RMT_MAINTAINER "Reader Module Tool developers <reader-module-tool@example.org>")
set(rmt_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${RMT_PACKAGE})

find_program(RMT_GZIP gzip REQUIRED)
set(rmt_changelog ${PROJECT_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${rmt_changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${rmt_changelog}
  COMMAND ${RMT_GZIP} -9nf ${rmt_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  VERBATIM)
add_custom_target(rmt_debian_changelog ALL DEPENDS ${rmt_changelog}.gz)
install(FILES ${rmt_changelog}.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${rmt_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${RMT_PACKAGE})
set(CPACK_PACKAGE_VENDOR "Reader Module Tool developers")
set(CPACK_PACKAGE_CONTACT "${RMT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Discover, configure and test network card reader modules")
set(CPACK_PACKAGE_DESCRIPTION "Tools for installers and testers of network card readers on a
serial-to-Ethernet module with eight relays. They discover the modules by UDP
broadcast, read and write their network configuration, show a reader's device
ID and cards, switch its relays and sweep a network for readers.
 * reader-module-tool: the desktop window;
 * reader-module-cli: the same from the command line, for scripts;
 * reader-module-sim: emulated modules, to try both without hardware.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${RMT_PACKAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RMT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # Depends from the libraries the programs link
include(CPack)
