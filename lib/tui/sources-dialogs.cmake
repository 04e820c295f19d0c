# The framework's ready-made dialogs: message boxes and the file dialog with
# its parts and path helpers.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/msgbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/file_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/filecollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/fileinputline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/filelist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/fileinfopane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialogs/filedialog.cpp)
