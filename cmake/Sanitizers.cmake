if(VINTOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VINTOR_FUZZ needs clang (configure with the fuzz preset)")
endif()
if(VINTOR_SANITIZE OR VINTOR_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VINTOR_FUZZ)
  # Every library is built with libFuzzer's coverage feedback, so that a fuzz
  # executable links the parts' own libraries; only the fuzz executables link
  # libFuzzer itself (-fsanitize=fuzzer at their link).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# Every code path of the program must be readable in a crash report and in a debugger.
add_compile_options(-g)
