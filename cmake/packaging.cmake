# A Debian package of the program: its library dependencies are read off the binary, and the
# font the layout names comes along.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shuntline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The ShuntLine developers <developers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Move grid rows that carry hidden record numbers")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop demo: a string grid whose rows move up or down, each with a hidden record number, and timings of the moves.")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin, which the Qt libraries only recommend.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-qpa-plugins")
# A Wayland session without Xwayland needs Qt's Wayland platform; apt installs it by default.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
