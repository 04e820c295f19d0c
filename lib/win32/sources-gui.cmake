# Windowing and GDI: windows drawn with cairo on X11, an off-screen back end for
# tests, and none without a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VINTOR_GUI_DEPS REQUIRED IMPORTED_TARGET GLOBAL x11 cairo cairo-xlib cairo-ft fontconfig pixman-1)
add_library(win32_gui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/backend_x11.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/defwindowproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/gdi_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/messagebox_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/messagebox_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/nonclient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/system_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/window_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/window_create.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/gui/window_pos.cpp)
target_include_directories(win32_gui PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
# user32.h and gdi32.h build on the base types; the window system's own
# libraries stay inside the part; class names compare through the path
# part's lowerCase.
target_link_libraries(win32_gui PUBLIC win32_base PRIVATE win32_path PkgConfig::VINTOR_GUI_DEPS)
vintor_warnings(win32_gui)
