# libFuzzer over the scanner and the statement parser, with a short run as a
# test. The parser comes instrumented from its library (see cmake/Sanitizers.cmake).
add_executable(parser_fuzz ${CMAKE_CURRENT_LIST_DIR}/parser_fuzz.cpp)
target_link_libraries(parser_fuzz PRIVATE vintor_compiler vintor_shared tui)
target_link_options(parser_fuzz PRIVATE -fsanitize=fuzzer)
target_compile_definitions(parser_fuzz PRIVATE VINTOR_RUN_DIR="${VINTOR_RUN_DIR}")
add_dependencies(parser_fuzz locale)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/parser_corpus)
add_custom_command(TARGET parser_fuzz POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds ${corpus}
  VERBATIM)
add_test(NAME parser_fuzz_brief
  COMMAND parser_fuzz -max_total_time=20 -timeout=10 -seed=1 ${corpus}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
