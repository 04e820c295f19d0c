# The text-mode desktop in tmux, at the two screen sizes it is built for.
vintor_add_e2e(e2e_desktop_132x43 desktop_session.py 132 43)
vintor_add_e2e(e2e_desktop_80x25 desktop_session.py 80 25)
vintor_add_e2e(e2e_desktop_idle desktop_idle.py)
# Shrink, then grow: the dialogs and the clock take their sizes back.
vintor_add_e2e(e2e_desktop_sizes desktop_sizes.py)
