# The help system: the help-file reader on good and damaged files, and the
# help window on the headless screen. Help files are compiled from source
# text with the help compiler's parts (vintor_test_help).
vintor_add_gtest(tui_help_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/help/help_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help/helpfile_test.cpp
  LIBS tui vintor_test_support vintor_test_tui vintor_test_help)

# The help-file reader under libFuzzer (clang only), with a short run as a test.
if(VINTOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "VINTOR_FUZZ needs clang; the help-file fuzzer is not built")
  else()
    add_executable(helpfile_fuzz ${CMAKE_CURRENT_LIST_DIR}/help/helpfile_fuzz.cpp)
    target_compile_options(helpfile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(helpfile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(helpfile_fuzz PRIVATE tui)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/helpfile_corpus)
    add_custom_command(OUTPUT ${corpus}/seed.hlp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
      COMMAND helpcomp -o ${corpus}/seed.hlp ${CMAKE_CURRENT_LIST_DIR}/help/fuzz_seed.txt
      DEPENDS helpcomp ${CMAKE_CURRENT_LIST_DIR}/help/fuzz_seed.txt
      VERBATIM)
    add_custom_target(helpfile_fuzz_corpus ALL DEPENDS ${corpus}/seed.hlp)
    add_dependencies(helpfile_fuzz helpfile_fuzz_corpus)
    add_test(NAME helpfile_fuzz COMMAND helpfile_fuzz -max_total_time=10 -timeout=5 ${corpus})
  endif()
endif()
