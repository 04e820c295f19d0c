# libFuzzer over the scanner and the statement parser (clang only), with a
# short run as a test.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "VINTOR_FUZZ needs clang; the parser fuzzer is not built")
  return()
endif()
add_executable(parser_fuzz
  ${CMAKE_CURRENT_LIST_DIR}/parser_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/compiler/source_scanner.cpp
  ${CMAKE_SOURCE_DIR}/src/compiler/statement_parser.cpp
  ${CMAKE_SOURCE_DIR}/src/compiler/namespace_directory.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/catalog.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/exceptions.cpp
  ${CMAKE_SOURCE_DIR}/src/startup/globals.cpp)
target_include_directories(parser_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(parser_fuzz PRIVATE tui win32)
target_compile_definitions(parser_fuzz PRIVATE VINTOR_RUN_DIR="${VINTOR_RUN_DIR}")
target_compile_options(parser_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(parser_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
add_dependencies(parser_fuzz locale)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/parser_corpus)
add_custom_command(TARGET parser_fuzz POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds ${corpus}
  VERBATIM)
add_test(NAME parser_fuzz_brief
  COMMAND parser_fuzz -max_total_time=20 -timeout=10 -seed=1 ${corpus}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
