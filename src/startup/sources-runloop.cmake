# The run loop that hosts the text-mode desktop (src/desktop) and shows the
# framework's boxes for the exceptions that leave it.
target_sources(vintor_startup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/run_loop.cpp)
target_link_libraries(vintor_startup PRIVATE vintor_desktop tui)
