# The editor, the help system and the help compiler.
vintor_add_gtest(tui_editor_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/editor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/fileeditor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/help_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/helpcompiler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor/helpfile_test.cpp
  LIBS tui helpcomp_core)
target_compile_definitions(tui_editor_tests PRIVATE HELPCOMP_PATH="$<TARGET_FILE:helpcomp>")
add_dependencies(tui_editor_tests helpcomp)
