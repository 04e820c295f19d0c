# The process entry: the argument list, the message domain, the options and
# the input file, and the handlers that show the "Exception" box.
target_sources(vintor_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp)
