# The exception family, the message catalog and its lookup, and the
# process-wide values (argument list, languages). A failing catalog hands the
# terminal back through the platform's process-end hooks.
target_sources(vintor_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/message_catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exceptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/globals.cpp)
target_link_libraries(vintor_shared PRIVATE win32_base)
