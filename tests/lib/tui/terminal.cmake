# The terminal driver: the decoder and the damage writer in-process, the real
# driver in tmux through a small probe program.
vintor_add_gtest(tui_terminal_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/terminal/decoder_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/terminal/driver_test.cpp
  LIBS tui)
# The decoder and the damage writer are the driver's own parts, behind its private headers.
target_include_directories(tui_terminal_tests PRIVATE ${CMAKE_SOURCE_DIR}/lib/tui/src/terminal)

add_executable(tui_term_probe ${CMAKE_CURRENT_LIST_DIR}/terminal/term_probe.cpp)
target_link_libraries(tui_term_probe PRIVATE tui)
vintor_warnings(tui_term_probe)
# The end-to-end scripts' interpreter (e2e.cmake): Debian's own first, one
# that every user can run, not a per-user shim found first on the path.
if(VINTOR_PYTHON3)
  foreach(term IN ITEMS tmux-256color screen-256color xterm-256color)
    add_test(NAME tui_terminal_tmux_keys_${term}
      COMMAND ${VINTOR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/terminal/tmux_driver_test.py
              $<TARGET_FILE:tui_term_probe> keys ${term})
  endforeach()
  add_test(NAME tui_terminal_tmux_exits
    COMMAND ${VINTOR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/terminal/tmux_driver_test.py
            $<TARGET_FILE:tui_term_probe> exits tmux-256color)
  add_test(NAME tui_terminal_tmux_exits_linux
    COMMAND ${VINTOR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/terminal/tmux_driver_test.py
            $<TARGET_FILE:tui_term_probe> exits linux)
  add_test(NAME tui_terminal_tmux_suspend
    COMMAND ${VINTOR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/terminal/tmux_driver_test.py
            $<TARGET_FILE:tui_term_probe> suspend tmux-256color)
  set_tests_properties(tui_terminal_tmux_keys_tmux-256color tui_terminal_tmux_keys_screen-256color
    tui_terminal_tmux_keys_xterm-256color tui_terminal_tmux_exits tui_terminal_tmux_exits_linux tui_terminal_tmux_suspend
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 ENVIRONMENT "${VINTOR_TEST_PYTHON_ENVIRONMENT}")
  foreach(test IN ITEMS keys_tmux-256color keys_screen-256color keys_xterm-256color exits exits_linux suspend)
    set_property(TEST tui_terminal_tmux_${test} APPEND PROPERTY ENVIRONMENT
      "VINTOR_KEEP_DIR=${VINTOR_KEPT_DIR}/tui_terminal_tmux_${test}")
  endforeach()
endif()
