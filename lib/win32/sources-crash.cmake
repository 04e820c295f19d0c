# Crash diagnostics: the C run time's signals with the Windows numbers, the
# unhandled-exception filter fed by processor faults, and the stack walker.
# libunwind is opened at run time (see stack_walk.cpp); only its headers are
# needed to build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VINTOR_UNWIND REQUIRED libunwind)
find_package(Threads REQUIRED)
add_library(win32_crash STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/fault_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/stack_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/system.cpp)
target_include_directories(win32_crash PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_include_directories(win32_crash PRIVATE ${VINTOR_UNWIND_INCLUDE_DIRS})
# crash.h builds on the base types and the C run time's names of crt.h.
target_link_libraries(win32_crash PUBLIC win32_base PRIVATE Threads::Threads ${CMAKE_DL_LIBS})
vintor_warnings(win32_crash)
