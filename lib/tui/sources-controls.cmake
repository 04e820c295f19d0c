# Controls (buttons, static text, inputs, clusters, lists, scroll bars),
# collections and the clipboard.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/checkboxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/cluster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/historylist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/inputline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/listviewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/radiobuttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/scroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/statictext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/controls/window_scrollbar.cpp
)
