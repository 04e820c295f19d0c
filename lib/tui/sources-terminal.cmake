# The display drivers behind the framework's screen seam (tui/driver.h): the
# terminal's, with curses for set-up and output and our own input decoder,
# and the headless screen that tests type into and read from.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminfo_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/input_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/input_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/timed_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/character_set.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/repeat_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/row_shift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminal_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminal_modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminal_restore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminal_wake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminal_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/terminal_driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal/headless.cpp)
target_include_directories(tui PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(tui PUBLIC ${CURSES_LIBRARIES})
