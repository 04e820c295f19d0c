# File names: the resolver and the code page conversion of names, on their
# own; the opener of regular files.
vintor_add_gtest(win32_path_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/path/path_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/path/file_names_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/path/regular_file_test.cpp
  LIBS win32_path vintor_test_support)
