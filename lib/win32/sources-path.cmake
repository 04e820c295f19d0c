# File names and the text screen's code page: the case-insensitive resolver,
# code page 437, UTF-8, the conversion of names between the screen and the
# file system, and the opening of files that must be regular ones. A part
# without any other, so that the framework, the table library and the build
# tools can use it without the base, windowing and crash parts.
add_library(win32_path STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/cp437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/regular_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/utf8.cpp)
target_include_directories(win32_path PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
vintor_warnings(win32_path)
