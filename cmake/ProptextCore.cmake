# The property text core, a library of its own that other programs can use (find_package(Pru),
# target Pru::proptext_core): the tree, the text reader and writer, the number form, the code
# page and the exception classes. It is cut out of streaming/ and platform/ by file name, so
# that new files of these families join it by their names:
#   streaming/tree*  streaming/property_tree*  streaming/text_*  streaming/number_form*
#   platform/code_page*
#   platform/exception.h
# pru_platform and pru_streaming leave these sources out (PRU_CORE_SOURCES) and link the core.
include(GNUInstallDirs)

set(source_globs)
set(header_globs)
foreach(family streaming/tree streaming/property_tree streaming/text_ streaming/number_form
               platform/code_page)
  list(APPEND source_globs ${PROJECT_SOURCE_DIR}/${family}*.cpp)
  list(APPEND header_globs ${PROJECT_SOURCE_DIR}/${family}*.h)
endforeach()
file(GLOB PRU_CORE_SOURCES CONFIGURE_DEPENDS ${source_globs})
file(GLOB PRU_CORE_HEADERS CONFIGURE_DEPENDS ${header_globs})
list(APPEND PRU_CORE_HEADERS ${PROJECT_SOURCE_DIR}/platform/exception.h)

add_library(pru_proptext_core STATIC ${PRU_CORE_SOURCES})
add_library(Pru::proptext_core ALIAS pru_proptext_core)
set_target_properties(pru_proptext_core PROPERTIES EXPORT_NAME proptext_core
                                                   POSITION_INDEPENDENT_CODE ON)
target_compile_features(pru_proptext_core PUBLIC cxx_std_20)
# Installed, the headers keep their folders under include/pru: "streaming/text_reader.h".
target_include_directories(pru_proptext_core
                           PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/pru>)

if(WIN32)
  return()
endif()
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Pru)
install(TARGETS pru_proptext_core EXPORT PruTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
foreach(header ${PRU_CORE_HEADERS})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
  get_filename_component(folder ${relative} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pru/${folder}
          COMPONENT development)
endforeach()
install(EXPORT PruTargets NAMESPACE Pru:: DESTINATION ${package_dir} COMPONENT development)

include(CMakePackageConfigHelpers)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PruConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/PruConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PruConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PruConfig.cmake ${PROJECT_BINARY_DIR}/PruConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT development)
