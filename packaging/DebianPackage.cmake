# The Debian package of the Linux program: `cpack -G DEB` in the build folder. It holds what
# the "runtime" component installs, under /usr; its dependencies come from the binaries.
include(PackageIdentity.cmake)
set(CPACK_PACKAGE_DESCRIPTION
    "Pru is a small desktop program with one window: a memo with three lines of
sample text and six buttons. They change the memo's colour and font, save the
published properties of the memo or of the window to a property text file, and
read such a file back onto the same live object.

The tools proptext (checks and tidies a property text file) and pru-script
(plays the program's user from a script, without a display) come with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's translations put the system's dialogs in the user's language; the program runs in
# English without them, so apt brings them by default but they can be left out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian wants in every package's documentation folder.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > ${changelog}
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog VERBATIM)
add_custom_target(pru_debian_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} debian/copyright DESTINATION ${docs} COMPONENT runtime)
# The package is not meant for Debian's archive, so its first release closes no bug there.
install(FILES debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pru COMPONENT runtime)

# Two packages: pru (the "runtime" component: the programs) and pru-dev (the property text
# library for other programs: the "development" component, with Debian's documentation files
# of its own in the "development_docs" component, which `cmake --install` leaves out).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Pru;ALL;/")
set(CPACK_COMPONENTS_ALL runtime development development_docs)
set(CPACK_COMPONENT_DEVELOPMENT_GROUP dev)
set(CPACK_COMPONENT_DEVELOPMENT_DOCS_GROUP dev)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME pru)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME pru-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_SHLIBDEPS OFF)
# Each package's description follows the summary that every package of Pru shares.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "This is Pru's property text library for other programs: the static libraries
and headers of the C++20 library that Pru and its tools read, write, diff and
merge property text files with: a tree read from the text, values found by
path, a file changed value by value in place, what changed between two texts
and their three-way merge. For CMake (find_package(Pru)) and pkg-config
(pru-proptext).")
set(dev_docs ${CMAKE_INSTALL_DATADIR}/doc/pru-dev)
install(FILES ${changelog} debian/copyright DESTINATION ${dev_docs} COMPONENT development_docs
        EXCLUDE_FROM_ALL)
install(FILES debian/lintian-overrides-dev DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pru-dev COMPONENT development_docs EXCLUDE_FROM_ALL)

include(CPack)
