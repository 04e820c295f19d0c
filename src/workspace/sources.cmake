# The dBase workspace: catalog, table-structure and new-file dialogs, table files.
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/workspace_globals.cpp)
