# The help system: the help file reader, its topics and the help window.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/help/help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/help/helpfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/help/helptopic.cpp
)
