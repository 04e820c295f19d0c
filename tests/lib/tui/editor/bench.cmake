# The editor at scale: keystrokes at the end of big texts, pastes, typing,
# and a 50 MB file opened, run through and saved.
find_package(benchmark REQUIRED)
add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE tui vintor_test_support vintor_test_tui benchmark::benchmark)
vintor_warnings(editor_bench)
