# The dBase workspace in the real program, in tmux at 132x43.
vintor_add_e2e(e2e_workspace_tables workspace_tables.py)
vintor_add_e2e(e2e_workspace_files workspace_files.py)
vintor_add_e2e(e2e_workspace_names workspace_names.py)
