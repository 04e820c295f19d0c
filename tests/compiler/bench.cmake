# Scanner and parser throughput on a generated source of several megabytes.
find_package(benchmark REQUIRED)
add_executable(compiler_bench parser_bench.cpp)
target_link_libraries(compiler_bench PRIVATE vintor_compiler vintor_shared vintor_test_support benchmark::benchmark)
target_compile_definitions(compiler_bench PRIVATE VINTOR_RUN_DIR="${VINTOR_RUN_DIR}")
vintor_warnings(compiler_bench)
add_dependencies(compiler_bench locale)
