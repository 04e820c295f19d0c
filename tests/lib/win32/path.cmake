# File names, on the platform's file-name part alone.
vintor_add_gtest(win32_path_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/path/path_test.cpp
  LIBS win32_path)
