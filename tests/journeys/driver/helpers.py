"""The host's programs that a machine needs for as long as it runs."""

import contextlib
import subprocess

SCREEN = "1920x1200x24"
# On keys of their own: Wine reads AltGr, and the keys that xdotool makes up on the way, too late.
EXTRA_LETTERS = {"TLDE": "ediaeresis", "AD11": "zabovedot", "AD12": "lstroke"}


@contextlib.contextmanager
def helper(*command, **options):
    """Runs `command` until the block is left, or until this thread dies, be it by SIGKILL.

    It has a session of its own, so that Ctrl-C does not take it away before we are done with it."""
    # On SIGINT the Wine server takes its programs along. On SIGTERM it leaves them hanging.
    with subprocess.Popen(["setpriv", "--pdeathsig", "INT", *command], stdin=subprocess.PIPE,
                          start_new_session=True, **options) as process:
        try:
            yield process
        finally:
            process.terminate()


def _load_keyboard(display):
    keys = " ".join(f"replace key <{key}> {{ [ {letter} ] }};" for key, letter in EXTRA_LETTERS.items())
    keymap = f"""xkb_keymap {{
        xkb_keycodes {{ include "evdev" }};
        xkb_types {{ include "complete" }};
        xkb_compat {{ include "complete" }};
        xkb_symbols {{ include "pc+us" {keys} }};
    }};"""
    subprocess.run(["xkbcomp", "-w", "0", "-", display], input=keymap, text=True, check=True)


@contextlib.contextmanager
def virtual_display():
    """Yields the name of a new display."""
    with helper("Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset",
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as xvfb:
        number = xvfb.stdout.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start.")
        _load_keyboard(f":{number}")
        yield f":{number}"
