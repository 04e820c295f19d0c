target_sources(vintor64_core PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/catalog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/entry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/exceptions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/globals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/options.cpp)
