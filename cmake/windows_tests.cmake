# The Windows tests run under wine: GoogleTest built from Debian's sources
# with the cross compiler, each test program started by cmake/wine-run.sh in
# one wine prefix of this build, made when missing, with one wine server for
# the whole run.
enable_testing()
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${WINE_PREFIX})
add_test(NAME WineStart COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
add_test(NAME WineStop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
set_tests_properties(WineStart PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(WineStop PROPERTIES FIXTURES_CLEANUP wine)
