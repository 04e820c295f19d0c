# The compile command (F2).
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/compile_command.cpp)
