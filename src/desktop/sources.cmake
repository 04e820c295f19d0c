# The text-mode desktop: application, menus, commands, dialogs and gadgets.
# The compile command (F2) comes from src/compiler; the application creates
# the table library's context; the quit command ends the own process.
target_sources(vintor_desktop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ascii_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_project_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pe_exe_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_end.cpp)
target_link_libraries(vintor_desktop PRIVATE vintor_compiler xbase win32_base)
