# The dBase workspace: catalog, table-structure and new-file dialogs, table files.
target_sources(vintor_desktop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/catalog_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalog_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lb_collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/source_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_structure_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workspace_globals.cpp)
# Tables through the table library, their files found by the platform's
# file-name part.
target_link_libraries(vintor_desktop PRIVATE xbase win32_path)
