# The compile command in tmux: from the catalog's source file to the result
# and error boxes.
vintor_add_e2e(e2e_compiler_compile compiler_compile.py)
