# The text encodings on their own: UTF-8 decoding and encoding.
vintor_add_gtest(win32_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text/utf8_test.cpp
  LIBS win32_text)
