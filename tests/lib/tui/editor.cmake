# The editor: its view, the file editor, line bookkeeping, saves and the
# standard dialogs, on the headless screen.
vintor_add_gtest(tui_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/fileeditor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/stddialog_test.cpp
  LIBS tui vintor_test_support vintor_test_tui)

if(VINTOR_BENCH)
  include(${CMAKE_CURRENT_LIST_DIR}/editor/bench.cmake)
endif()
