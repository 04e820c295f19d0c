# The framework's core: views, groups, windows, dialogs, the application and
# its event loop, drawing, the screen and streams.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/core/keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/commandset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/drawbuf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/eventqueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/viewdraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/dragview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/streamable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/core/streams.cpp
)
