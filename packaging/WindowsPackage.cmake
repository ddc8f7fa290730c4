# The Windows programs' zip and installer: `cpack` in the Windows build folder makes
# pru-VERSION-win64.zip and pru-VERSION-win64-setup.exe (NSIS, from windows/NSIS.template.in),
# both holding what the "runtime" component installs into one folder: the three programs, the
# README, the licence and the example files.
foreach(program pru proptext pru-script)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT runtime)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT runtime)
# Named .txt so that a double click opens it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/examples/memo.txt ${PROJECT_SOURCE_DIR}/examples/window.txt
        DESTINATION examples COMPONENT runtime)

include(PackageIdentity.cmake)
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_FILE_NAME pru-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pru)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Pru)
set(CPACK_NSIS_DISPLAY_NAME Pru)
set(CPACK_NSIS_URL_INFO_ABOUT ${PRU_HOMEPAGE})
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/pru.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/pru.ico)
set(CPACK_PRU_COPYRIGHT "Copyright (c) 2026 Pru maintainers")
# The installer's template, and the installer's file name.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/package_names.cmake)
# A warning of makensis fails the package.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS WX)

include(CPack)
