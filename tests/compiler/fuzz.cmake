# libFuzzer over the scanner and the statement parser, with short runs as tests:
# one forking the fuzzing into two processes, one running two jobs side by side.
add_executable(parser_fuzz ${CMAKE_CURRENT_LIST_DIR}/parser_fuzz.cpp)
target_link_libraries(parser_fuzz PRIVATE vintor_compiler vintor_shared tui)
target_link_options(parser_fuzz PRIVATE -fsanitize=fuzzer)
# The catalog the parser's messages come from is copied from the run folder.
target_compile_definitions(parser_fuzz PRIVATE VINTOR_RUN_DIR="${VINTOR_RUN_DIR}")
add_dependencies(parser_fuzz locale)
set(corpus ${CMAKE_CURRENT_BINARY_DIR}/parser_corpus)
add_custom_command(TARGET parser_fuzz POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
  COMMAND ${CMAKE_COMMAND} -E copy
          ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds/comments.prg
          ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds/statements.prg
          ${corpus}
  VERBATIM)
# The corpus is named relative to the test's folder; each fuzzing process
# works in a scratch folder of its own (see parser_fuzz.cpp).
add_test(NAME parser_fuzz_brief
  COMMAND parser_fuzz -fork=2 -max_total_time=20 -timeout=10 -seed=1 parser_corpus
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_test(NAME parser_fuzz_jobs
  COMMAND parser_fuzz -jobs=2 -workers=2 -max_total_time=10 -timeout=10 -seed=1 parser_corpus
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
