# The launcher road and the graphical front end it runs (src/gui).
target_sources(vintor64_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/launcher_road.cpp)
