target_sources(xbase PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/dbfheader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/memofile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/replacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/tablename.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/xbdbf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/xbdbf4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/xbretcod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/xbxbase.cpp)
