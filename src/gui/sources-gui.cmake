# The graphical front end: the launcher window and the graphical tool window.
# Their headers read <windows.h>; the close button's bitmaps come from the
# program's resources (resources/).
target_sources(vintor_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gui_globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/procedure_failure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_window.cpp)
target_link_libraries(vintor_gui PUBLIC win32_base win32_gui PRIVATE vintor_shared)
