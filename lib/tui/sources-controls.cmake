# Controls, collections, the clipboard and the file dialog.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/checkboxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/cluster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/filedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/historylist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/inputline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/listviewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/radiobuttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/scroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/window_scrollbar.cpp
)
