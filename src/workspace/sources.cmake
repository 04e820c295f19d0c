# The dBase workspace: catalog, table-structure and new-file dialogs, table files.
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog_dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog_frame.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/lb_collection.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/list_text.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/new_file_dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/source_file.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/table_files.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/table_structure_dialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/trim.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/workspace_globals.cpp)
