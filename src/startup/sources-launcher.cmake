# The launcher road and the graphical front end it runs (src/gui), with the
# tool window's message loop.
target_sources(vintor_startup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/launcher_road.cpp)
target_link_libraries(vintor_startup PRIVATE vintor_gui win32_gui)
