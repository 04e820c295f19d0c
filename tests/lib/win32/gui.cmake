vintor_add_gtest(win32_gui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/creation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/paint_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gui/gdi_test.cpp
  LIBS win32_gui vintor_resources vintor_test_offscreen)
# The font tests look at the part's own font handling behind its private
# header, which reads cairo's types; the code page tests use the text part.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VINTOR_GUI_TEST_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_include_directories(win32_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/lib/win32/gui/src)
target_link_libraries(win32_gui_tests PRIVATE win32_text PkgConfig::VINTOR_GUI_TEST_CAIRO)
