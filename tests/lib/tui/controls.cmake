# Controls, collections and the file dialog, on the headless screen.
vintor_add_gtest(tui_controls_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/controls/collection_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls/inputline_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls/cluster_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls/history_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls/listbox_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls/scroller_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls/filedialog_test.cpp
  LIBS tui vintor_test_support vintor_test_tui)
