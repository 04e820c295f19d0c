# The launcher road on a private Xvfb display (scripts in tests/gui).
vintor_add_e2e(e2e_gui_launcher_road ../gui/gui_e2e.py)
