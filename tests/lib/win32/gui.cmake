vintor_add_gtest(win32_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/creation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/paint_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/gdi_test.cpp
  LIBS win32_gui vintor_resources vintor_test_offscreen)
# The code page and font tests look at the layer's own parts.
target_include_directories(win32_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/lib/win32/src/gui
  ${CMAKE_SOURCE_DIR}/lib/win32/src/base)
target_link_libraries(win32_gui_tests PRIVATE PkgConfig::VINTOR_GUI_DEPS)
