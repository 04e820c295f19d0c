# The source editor window.
target_sources(vintor_desktop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/my_memo_editor.cpp)
