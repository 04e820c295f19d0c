# The editor: its buffer and view, the file editor and its saves, the edit
# window, its indicator and the editor's standard dialogs.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/columnindex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editbuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor_changes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editor_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editordialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/editwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/fileeditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/filesave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/lineindex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor/stdeditordialog.cpp
)
