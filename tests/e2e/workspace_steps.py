"""Key sequences that bring the desktop to the dBase workspace."""
import time

from tmuxsession import desktop  # noqa: F401  (re-exported for the scripts)


def press(s, key, times=1):
    for _ in range(times):
        s.keys(key)


def open_catalog(s):
    """F3, then the new-project dialog's open button, which Enter does not press."""
    s.wait_for("F1 Help")
    s.keys("F3")
    s.wait_for("New project")
    s.keys("Enter")
    time.sleep(0.3)
    assert "Catalog" not in s.screen(), "Enter pressed the open button"
    # The help button is current; two steps back is the open button.
    press(s, "BTab", 2)
    s.keys("Space")
    return s.wait_for("Catalog")
