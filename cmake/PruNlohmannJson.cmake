# nlohmann/json (header-only, Debian's nlohmann-json3-dev) as the target pru_nlohmann_json: its
# CMake package where one is found, else its headers from the build machine, for a cross build
# whose root holds no package of it. Only the nlohmann folder is put on the include path, so
# that a cross compiler sees none of the build machine's other headers.
if(TARGET pru_nlohmann_json)
  return()
endif()
add_library(pru_nlohmann_json INTERFACE)
find_package(nlohmann_json 3.10 QUIET)
if(nlohmann_json_FOUND)
  target_link_libraries(pru_nlohmann_json INTERFACE nlohmann_json::nlohmann_json)
  return()
endif()
find_path(PRU_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT PRU_NLOHMANN_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
set(only ${CMAKE_BINARY_DIR}/nlohmann_json_only)
file(MAKE_DIRECTORY ${only})
file(CREATE_LINK ${PRU_NLOHMANN_JSON_DIR}/nlohmann ${only}/nlohmann COPY_ON_ERROR SYMBOLIC)
target_include_directories(pru_nlohmann_json SYSTEM INTERFACE ${only})
