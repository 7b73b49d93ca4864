# The Debian package: scripts/package.sh runs cpack in the build folder and
# gets tnmomiji_<version>_amd64.deb.  The libraries we link become
# dependencies through dpkg-shlibdeps; what the program needs beside them
# (fonts the forms are printed with, the desktop's opener for help pages) is
# named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tnmomiji)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "ＴＮもみじまる maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "order-handling workstation of a small mail-order shop")
set(CPACK_PACKAGE_DESCRIPTION
  "Order slips with customers, goods lines, delivery settings and consumption tax;
carrier labels, postal transfer slips and delivery notes; payments, returns
and the customer ledger.  Every screen speaks Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TN Momiji maintainers <maintainers@tnmomiji.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont, fonts-ocr-b, xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Debian wants a copyright file and a changelog in the package's doc folder.
set(MOMIJI_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tnmomiji)
install(FILES ${PROJECT_SOURCE_DIR}/data/doc/copyright DESTINATION ${MOMIJI_DOC_DIR})
set(changelog ${PROJECT_BINARY_DIR}/package/changelog)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/data/doc/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND gzip -9nc ${changelog} > ${changelog}.gz
  DEPENDS ${changelog} VERBATIM)
add_custom_target(momiji_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${MOMIJI_DOC_DIR})

include(CPack)
