# The compile command (F2): the JIT demonstration, the source scanner and the
# statement parser with its directories.
find_library(VINTOR_ASMJIT_LIBRARY asmjit REQUIRED)
find_path(VINTOR_ASMJIT_INCLUDE asmjit/x86.h REQUIRED)
target_include_directories(vintor_compiler PUBLIC ${VINTOR_ASMJIT_INCLUDE})
# The library is a static archive: its declarations must not ask for imports.
target_compile_definitions(vintor_compiler PUBLIC ASMJIT_STATIC)
target_sources(vintor_compiler PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/compile_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jit_demonstration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/namespace_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_scanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statement_parser.cpp)
# jit_demonstration.h holds asmjit's objects, internal_functions.h the
# framework's types, source_parser.h the C run time's text-mode reader.
target_link_libraries(vintor_compiler
  PUBLIC ${VINTOR_ASMJIT_LIBRARY} tui win32_base
  PRIVATE vintor_shared win32_path)
