# Crash diagnostics of the runs that host the input types 3 to 8.
target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/crash_filter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/crash_signals.cpp)
