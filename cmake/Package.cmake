# The Debian package, glutwin_VERSION_ARCH.deb, made by `cpack -G DEB` from
# what `cmake --install` puts under the prefix: the programs with their
# manual pages and data, the library, its headers, CMake package and
# glutwin.pc, and the licence. scripts/package configures a tree for it:
# installed to /usr, with the static library, so that the package holds no
# shared library that Debian would want in a package of its own.

set(GLUTWIN_PACKAGE_MAINTAINER "the glutwin authors <glutwin@example.org>" CACHE STRING
    "The Debian package's maintainer, as \"NAME <ADDRESS>\"")
# The date of this version's entry in the package's changelog.
set(GLUTWIN_RELEASE_DATE "Thu, 24 Dec 2026 12:00:00 +0000")

# A package whose version has no Debian revision is a native one, and carries
# its changelog, in Debian's format and compressed without a time stamp, as
# share/doc/glutwin/changelog.gz.
# Written through a copy that replaces the file only when it changes, so that
# configuring again does not make the compressed file again.
file(WRITE ${PROJECT_BINARY_DIR}/changelog.new
    "${PROJECT_NAME} (${PROJECT_VERSION}) unstable; urgency=medium\n"
    "\n"
    "  * Version ${PROJECT_VERSION}: the library, its six programs and their manual pages.\n"
    "\n"
    " -- ${GLUTWIN_PACKAGE_MAINTAINER}  ${GLUTWIN_RELEASE_DATE}\n")
configure_file(${PROJECT_BINARY_DIR}/changelog.new ${PROJECT_BINARY_DIR}/changelog COPYONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/changelog
    DEPENDS ${PROJECT_BINARY_DIR}/changelog
    VERBATIM)
add_custom_target(glutwin_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${GLUTWIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The folders under the prefix are laid out when the tree is configured, for
# its own prefix: only a tree configured for /usr puts the library where
# Debian has it (lib/x86_64-linux-gnu) and where the package's paths say, so
# cpack makes no package of any other.
set(GLUTWIN_PACKAGE_TREE_PREFIX ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackagePrefixCheck.cmake.in ${PROJECT_BINARY_DIR}/PackagePrefixCheck.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackagePrefixCheck.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The description's first line, the package's synopsis, is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "glutwin shows an Open Inventor scene graph (Coin 4) in a GLUT window
(freeglut) and runs Inventor's events, engines and sensors inside GLUT's
main loop. The package holds the C++ library with its headers, CMake
package and pkg-config file, and six demonstration programs: an analog
clock, a cone dragger, two slider scenes, a manipulator picker and a
viewer of Inventor and VRML files (glutwin-scene_viewer).")
# What the binaries link, found by dpkg-shlibdeps; and what Coin loads by
# name only when a scene needs it (textures, compressed files, text), which
# no link records.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsimage20, zlib1g, libfreetype6, libfontconfig1")
# Building against the library needs the headers of Coin, GLUT and GL, and
# libpng to link it statically.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libcoin-dev, freeglut3-dev, libglu1-mesa-dev, libpng-dev")
include(CPack)
