# The source editor window and its dialogs.
target_sources(vintor_desktop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/my_memo_editor.cpp)
