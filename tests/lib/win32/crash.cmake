# Crash diagnostics. The faults happen in a child program, linked without
# PIE and with line information so that addr2line finds its sources.
add_executable(crash_child ${CMAKE_CURRENT_LIST_DIR}/crash/crash_child.cpp)
target_link_libraries(crash_child PRIVATE vintor_startup win32_crash)
target_compile_options(crash_child PRIVATE -g)
target_link_options(crash_child PRIVATE -no-pie -g)
set_target_properties(crash_child PROPERTIES POSITION_INDEPENDENT_CODE OFF)
vintor_warnings(crash_child)

vintor_add_gtest(win32_crash_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crash/crash_dir.cpp
          ${CMAKE_CURRENT_LIST_DIR}/crash/crash_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/crash/signal_report_test.cpp
  LIBS vintor_startup win32_crash)
target_compile_definitions(win32_crash_tests PRIVATE CRASH_CHILD="$<TARGET_FILE:crash_child>")
add_dependencies(win32_crash_tests crash_child locale)
