function(vintor_warnings target)
  # -Wshadow in full: a local or a parameter that takes a member's name
  # hides the member from the code below it. -Wconversion: a narrowing is
  # written where it is meant; under clang it takes -Wsign-conversion in
  # too, named here so that the baseline reads the same with either.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wshadow -Wconversion
    "$<$<CXX_COMPILER_ID:Clang>:-Wsign-conversion>")
endfunction()

# One GoogleTest executable per area; each test case becomes a ctest entry.
# Tests run with the program's working directory as their own, so that they
# find the catalogs and the help file exactly as a user's run would. The
# macros VINTOR_RUN_DIR and VINTOR_SOURCE_DIR name the two folders.
function(vintor_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  vintor_warnings(${name})
  include(GoogleTest)
  # Both folders are also compiled in: ctest 3.25 cannot hand a test more than
  # one environment variable through gtest_discover_tests.
  target_compile_definitions(${name} PRIVATE
    VINTOR_RUN_DIR="${VINTOR_RUN_DIR}" VINTOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${VINTOR_RUN_DIR} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "VINTOR_RUN_DIR=${VINTOR_RUN_DIR}")
endfunction()
