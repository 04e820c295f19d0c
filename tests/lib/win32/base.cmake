vintor_add_gtest(win32_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/base/command_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/process_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base/text_mode_test.cpp
  LIBS win32_base vintor_test_support)
# The command-line tests look at the joining rule behind the part's private header.
target_include_directories(win32_base_tests PRIVATE ${CMAKE_SOURCE_DIR}/lib/win32/base/src)
