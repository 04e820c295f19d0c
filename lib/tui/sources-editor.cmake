# The editor and the help system.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/editbuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editordialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/editwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/fileeditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/filesave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/helpfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/helptopic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/indicator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/stdeditordialog.cpp
)
