# The Python scripts of the tests share one module, python/vintortest.py: a
# tmux server of their own, the real program in a tmux pane, scratch
# directories, run-folder copies and catalogs. A script's test puts it on the
# path with this environment.
set(VINTOR_TEST_PYTHON_ENVIRONMENT
  "PYTHONPATH=${CMAKE_CURRENT_LIST_DIR}/python;PYTHONDONTWRITEBYTECODE=1"
  CACHE INTERNAL "The environment of the tests' Python scripts")

# Debian's own interpreter first: the table readers python3-dbfread and
# python3-dbf are Debian packages.
find_program(VINTOR_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VINTOR_PYTHON3)
  find_program(VINTOR_PYTHON3 python3)
endif()

# vintor_add_e2e(name script.py [ARGS...]): an end-to-end run of the real
# program (in tmux for the desktop, under Xvfb for the windows) by a script
# of the caller's folder, with the program's run directory in VINTOR_RUN_DIR
# and the catalog compiler in VINTOR_CATCOMP. Exit code 77 means "skipped".
function(vintor_add_e2e name script)
  add_test(NAME ${name}
    COMMAND ${VINTOR_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 240
    # Screens are read against time: keep other tests off the cores meanwhile.
    RUN_SERIAL TRUE
    ENVIRONMENT "VINTOR_RUN_DIR=${VINTOR_RUN_DIR};VINTOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VINTOR_CATCOMP=$<TARGET_FILE:catcomp>;${VINTOR_TEST_PYTHON_ENVIRONMENT}")
endfunction()
