vintor_add_gtest(win32_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/base/command_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/process_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/text_mode_test.cpp
  LIBS win32_base vintor_test_support)
