"""Lets a test stand between any two changes that the programs make to the disk. See change_gate.cpp."""

import contextlib
import os
import socket
import threading

from .build import BUILD

GATE_LIBRARY = BUILD / "tests/journeys/change_gate.so"
DRIVE_C = "/dosdevices/c:/"


class ChangeGate:
    """Give it to a Machine."""

    def __init__(self):
        self._ours, self.server_end = socket.socketpair()
        self.server_environment = {"LD_PRELOAD": str(GATE_LIBRARY),
                                   "ZVR_CHANGE_SOCKET": str(self.server_end.fileno())}
        self._listener = None
        threading.Thread(target=self._answer, daemon=True).start()

    @contextlib.contextmanager
    def watch(self, listener):
        """Calls `listener(change, path)` on another thread after each change on drive C:.

        Windows stands still until it returns. `change` is "create", "mkdir", "rename" (to `path`) or
        "remove"; `path` is a text, from the top of the drive."""
        self._listener = listener
        try:
            yield
        finally:
            self._listener = None

    def _answer(self):
        with self._ours:
            for line in self._ours.makefile("rb"):
                change, _, path = os.fsdecode(line.rstrip(b"\n")).partition(" ")
                if (listener := self._listener) and DRIVE_C in path:
                    listener(change, path.partition(DRIVE_C)[2])
                self._ours.send(b".")
