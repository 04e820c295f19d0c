# Crash diagnostics of the runs that host the input types 3 to 8.
target_sources(vintor_startup PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/crash_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crash_signals.cpp)
target_link_libraries(vintor_startup PRIVATE win32_crash)
