target_sources(vintor64_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/run_loop.cpp)
