# The Python scripts of the tests share one module, python/vintortest.py: a
# tmux server of their own, the real program in a tmux pane, scratch
# directories, run-folder copies, catalogs, and the helpers that wait for a
# state with a deadline. A script's test puts it on the path with this
# environment.
set(VINTOR_TEST_PYTHON_ENVIRONMENT
  "PYTHONPATH=${CMAKE_CURRENT_LIST_DIR}/python;PYTHONDONTWRITEBYTECODE=1"
  CACHE INTERNAL "The environment of the tests' Python scripts")

# The folder of what failed end-to-end runs keep (scripts/test.sh names it).
set(VINTOR_KEPT_DIR ${CMAKE_BINARY_DIR}/kept CACHE INTERNAL "What failed end-to-end runs keep")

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
# What a failed run keeps goes to kept/NAME in the build tree.
function(vintor_add_e2e name script)
  add_test(NAME ${name}
    COMMAND ${VINTOR_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 240
    ENVIRONMENT "VINTOR_RUN_DIR=${VINTOR_RUN_DIR};VINTOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VINTOR_CATCOMP=$<TARGET_FILE:catcomp>;${VINTOR_TEST_PYTHON_ENVIRONMENT};VINTOR_KEEP_DIR=${VINTOR_KEPT_DIR}/${name}")
endfunction()
