# The graphical front end: the launcher window and the graphical tool window.
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gui_globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/procedure_failure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_window.cpp
)
