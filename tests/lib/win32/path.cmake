# File names: the resolver, UTF-8 and the code page conversion, on their own;
# the opener of regular files.
vintor_add_gtest(win32_path_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/path/path_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/path/file_names_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/path/regular_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/path/utf8_test.cpp
  LIBS win32_path vintor_test_support)
