# The editor, the help system and the help compiler.
vintor_add_gtest(tui_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/fileeditor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/help_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/stddialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/helpcompiler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/helpfile_test.cpp
  LIBS tui helpcomp_core)
target_compile_definitions(tui_editor_tests PRIVATE HELPCOMP_PATH="$<TARGET_FILE:helpcomp>")
add_dependencies(tui_editor_tests helpcomp)

# The help-file reader under libFuzzer (clang only), with a short run as a test.
if(VINTOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "VINTOR_FUZZ needs clang; the help-file fuzzer is not built")
  else()
    add_executable(helpfile_fuzz
      ${CMAKE_CURRENT_LIST_DIR}/editor/helpfile_fuzz.cpp
      ${CMAKE_SOURCE_DIR}/lib/tui/src/helpfile.cpp
      ${CMAKE_SOURCE_DIR}/lib/tui/src/helptopic.cpp)
    target_compile_options(helpfile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(helpfile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    # The stream classes come from the library; the reader itself is compiled in, instrumented.
    target_link_libraries(helpfile_fuzz PRIVATE tui)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/helpfile_corpus)
    add_custom_command(OUTPUT ${corpus}/seed.hlp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
      COMMAND helpcomp -o ${corpus}/seed.hlp ${CMAKE_CURRENT_LIST_DIR}/editor/fuzz_seed.txt
      DEPENDS helpcomp ${CMAKE_CURRENT_LIST_DIR}/editor/fuzz_seed.txt
      VERBATIM)
    add_custom_target(helpfile_fuzz_corpus ALL DEPENDS ${corpus}/seed.hlp)
    add_dependencies(helpfile_fuzz helpfile_fuzz_corpus)
    add_test(NAME helpfile_fuzz COMMAND helpfile_fuzz -max_total_time=10 -timeout=5 ${corpus})
  endif()
endif()

if(VINTOR_BENCH)
  include(${CMAKE_CURRENT_LIST_DIR}/editor/bench.cmake)
endif()
