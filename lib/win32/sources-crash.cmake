# Crash diagnostics: the C run time's signals with the Windows numbers, the
# unhandled-exception filter fed by processor faults, and the stack walker.
# libunwind is opened at run time (see stack_walk.cpp); only its headers are
# needed to build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VINTOR_UNWIND REQUIRED libunwind)
find_package(Threads REQUIRED)
target_sources(win32 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/fault_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/stack_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/crash/system.cpp)
target_include_directories(win32 PRIVATE ${VINTOR_UNWIND_INCLUDE_DIRS})
target_link_libraries(win32 PRIVATE Threads::Threads ${CMAKE_DL_LIBS})
