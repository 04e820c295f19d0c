target_sources(win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/path.cpp)
