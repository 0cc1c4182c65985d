"""The host's programs that a machine needs for as long as it runs."""

import contextlib
import subprocess

SCREEN = "1920x1200x24"


@contextlib.contextmanager
def helper(*command, **options):
    """Runs `command` until the block is left, or until this thread dies, be it by SIGKILL.

    It has a session of its own, so that Ctrl-C does not take it away before we are done with it."""
    with subprocess.Popen(["setpriv", "--pdeathsig", "TERM", *command], stdin=subprocess.DEVNULL,
                          start_new_session=True, **options) as process:
        try:
            yield process
        finally:
            process.terminate()


@contextlib.contextmanager
def virtual_display():
    """Yields the name of a new display."""
    with helper("Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset",
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as xvfb:
        number = xvfb.stdout.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start.")
        yield f":{number}"
