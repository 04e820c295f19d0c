# The terminal driver: curses for set-up and output, our own input decoder.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/terminfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminfo_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/input_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/input_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal_modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal_restore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal_wake.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/terminal_driver.cpp)
target_include_directories(tui PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(tui PUBLIC ${CURSES_LIBRARIES})
