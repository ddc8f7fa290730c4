# What every package of Pru says of itself: its name, version, vendor, summary and licence.
set(CPACK_PACKAGE_NAME pru)
set(CPACK_PACKAGE_VENDOR "The Pru developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "try out the saving and reading of visual components")
set(CPACK_PACKAGE_CONTACT "Pru maintainers <maintainers@users.noreply.c-seed-bac43449.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PRU_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Only the programs and what the user needs beside them; the property text library for
# other programs (the "development" component) comes with `cmake --install` alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Pru;runtime;/")
