# Menus, status line, buttons, static text and message boxes on the headless screen.
vintor_add_gtest(tui_menus_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus/menu_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/menus/statusline_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/menus/msgbox_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/menus/button_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/menus/statictext_test.cpp
  LIBS tui)
