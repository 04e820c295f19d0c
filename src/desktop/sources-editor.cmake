# The source editor window.
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/my_memo_editor.cpp)
