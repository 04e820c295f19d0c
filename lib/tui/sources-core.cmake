# The framework's core: views, groups, windows, dialogs, the application and
# its event loop, drawing, the screen, streams and the headless test screen.
target_sources(tui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/commandset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/drawbuf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/eventqueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/viewdraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dragview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/streamable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/headless.cpp
)
