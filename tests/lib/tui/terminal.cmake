# The terminal driver: the decoder and the damage writer in-process, the real
# driver in tmux through a small probe program.
vintor_add_gtest(tui_terminal_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/terminal/decoder_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/terminal/driver_test.cpp
  LIBS tui)
target_include_directories(tui_terminal_tests PRIVATE ${CMAKE_SOURCE_DIR}/lib/tui/src)

add_executable(tui_term_probe ${CMAKE_CURRENT_LIST_DIR}/terminal/term_probe.cpp)
target_link_libraries(tui_term_probe PRIVATE tui)
vintor_warnings(tui_term_probe)
