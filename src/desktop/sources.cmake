# The text-mode desktop: application, menus, commands, dialogs and gadgets.
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/app_globals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ascii_chart.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/clock_view.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/console_application.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/desktop_commands.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/help_window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/menus.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/new_project_dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/pe_exe_reader.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/process_end.cpp)
