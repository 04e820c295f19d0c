# The framework core, in-process on the headless screen.
vintor_add_gtest(tui_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/smoke_test.cpp
  LIBS tui)
