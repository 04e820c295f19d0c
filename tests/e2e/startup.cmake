# The process entry in tmux: catalog failures at start-up and from a running desktop.
vintor_add_e2e(e2e_startup_catalog startup_catalog.py)
