# Cross-building the Windows program on Linux with mingw-w64 (64-bit, POSIX thread model).
# Every program comes out statically linked, so that it runs on Windows and under Wine with
# nothing beside it. Tests run under Wine (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PRU_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PRU_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PRU_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PRU_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PRU_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# GCC 12 warns falsely of overlapping copies inside std::string::replace when optimising for
# this target.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# Tests run under Wine in a prefix of the build's own, quietly. The prefix must exist before
# the first test runs (scripts/test-windows creates it with wineboot); test discovery waits
# for the test run, so that building needs no Wine.
if(NOT DEFINED PRU_WINEPREFIX)
  set(PRU_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${PRU_WINEPREFIX} WINEDEBUG=-all wine)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
