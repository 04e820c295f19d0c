# The compile command (F2): the JIT demonstration, the source scanner and the
# statement parser with its directories.
find_library(VINTOR_ASMJIT_LIBRARY asmjit REQUIRED)
find_path(VINTOR_ASMJIT_INCLUDE asmjit/x86.h REQUIRED)
target_include_directories(vintor64_core PUBLIC ${VINTOR_ASMJIT_INCLUDE})
# The library is a static archive: its declarations must not ask for imports.
target_compile_definitions(vintor64_core PUBLIC ASMJIT_STATIC)
target_link_libraries(vintor64_core PUBLIC ${VINTOR_ASMJIT_LIBRARY})
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/compile_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jit_demonstration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/namespace_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_scanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statement_parser.cpp)
