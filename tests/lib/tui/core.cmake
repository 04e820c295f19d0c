# The framework core, in-process on the headless screen.
vintor_add_gtest(tui_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/focus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/routing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/modal_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/streams_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/desktop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/sizes_test.cpp
  LIBS tui vintor_test_support vintor_test_tui)
