# Menus, status line, static text, buttons and message boxes.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menuview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menubar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/menubox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/statusline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/statictext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/msgbox.cpp)
