# The base of the layer: process entry helpers, kernel32, shell32, message box,
# process-end hooks, text-mode reading and code page 1252.
add_library(win32_base STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/base/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/base/cp1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/base/hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/base/last_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/base/messagebox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/base/process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/base/text_mode.cpp)
target_include_directories(win32_base PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
# UTF-8 for the command line and the message box on standard error.
target_link_libraries(win32_base PRIVATE win32_path)
vintor_warnings(win32_base)
