# A Debian package of the program: its library dependencies are read off the binary, and the
# font the layout names comes along.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shuntline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision of this upstream version: the package's own history is changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "${SHUNTLINE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Move grid rows that carry hidden record numbers")
# Debian's line rules: no line of the long description over 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop demo: a string grid whose rows move up or down by one row, one page,
or to the top or bottom, each with a hidden record number that travels with it,
and timings of repeated moves with the grid shown or hidden.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${SHUNTLINE_SITE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin, which the Qt libraries only recommend.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
# A Wayland session without Xwayland needs Qt's Wayland platform, and Qt's own words (menus, dialog
# buttons) follow the user's language with its translations; apt installs both by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)

# What Debian's policy asks of every package: the licence in machine-readable form and the
# package's history, both under the package's own name.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(data/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND gzip --best --no-name --keep --force ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  COMMENT "Compressing the package's changelog")
add_custom_target(shuntline_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
configure_file(data/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${doc_dir})
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ${CPACK_PACKAGE_NAME})
include(CPack)
