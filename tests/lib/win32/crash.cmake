# The crash part alone: the layer's handling of faults in a child program
# that installs no handler of the program's, linked as the program is
# (without PIE, with line information), and the C run time's system().
add_executable(win32_fault_child ${CMAKE_CURRENT_LIST_DIR}/crash/fault_child.cpp)
target_link_libraries(win32_fault_child PRIVATE win32_crash)
target_compile_options(win32_fault_child PRIVATE -g)
target_link_options(win32_fault_child PRIVATE -no-pie -g)
set_target_properties(win32_fault_child PROPERTIES POSITION_INDEPENDENT_CODE OFF)
vintor_warnings(win32_fault_child)

vintor_add_gtest(win32_crash_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crash/filter_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/crash/system_test.cpp
  LIBS win32_crash vintor_test_crash)
target_compile_definitions(win32_crash_tests PRIVATE FAULT_CHILD="$<TARGET_FILE:win32_fault_child>")
add_dependencies(win32_crash_tests win32_fault_child locale)
