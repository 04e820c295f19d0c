# Menus and the status line.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/menus/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menus/menuview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menus/menubar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menus/menubox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menus/statusline.cpp)
