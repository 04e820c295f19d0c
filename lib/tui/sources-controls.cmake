# Controls, collections, the clipboard and the file dialog.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/collection.cpp
)
