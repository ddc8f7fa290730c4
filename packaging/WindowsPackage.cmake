# The Windows programs' zip and installer: `cpack` in the Windows build folder makes
# pru-VERSION-win64.zip and pru-VERSION-win64-setup.exe (NSIS, from windows/NSIS.template.in),
# both holding what the "runtime" component installs into one folder: the three programs, the
# README, the licence and the example files.
foreach(program pru proptext pru-script)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT runtime)
  endif()
endforeach()
# The text files with Windows line ends (CR LF), which every Windows editor shows as lines;
# the licence named .txt so that a double click opens it.
foreach(text README.md:README.md LICENSE:LICENSE.txt)
  string(REPLACE ":" ";" names ${text})
  list(GET names 0 source)
  list(GET names 1 target)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  file(READ ${PROJECT_SOURCE_DIR}/${source} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows_text/${target} "${content}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/windows_text/${target} DESTINATION .
          COMPONENT runtime)
endforeach()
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
# The program's icon on the installer's pages: in the header of the inner pages and on the
# left of the welcome and finish pages (scripts/render-icons makes both pictures).
set(CPACK_PRU_HEADER_BITMAP ${CMAKE_CURRENT_SOURCE_DIR}/windows/header.bmp)
set(CPACK_PRU_SIDE_BITMAP ${CMAKE_CURRENT_SOURCE_DIR}/windows/side.bmp)
set(CPACK_PRU_COPYRIGHT "Copyright (c) 2026 Pru maintainers")
# The installer's template, and the installer's file name.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/package_names.cmake)
# A warning of makensis fails the package.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS WX)

include(CPack)
