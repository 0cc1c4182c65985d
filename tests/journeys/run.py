"""run.py <subject>.<name>: calls test_<name> of <subject>_test.py with a player at a fresh machine.

A file that has a function before_machine gets that called first.
"""

import importlib
import sys
import unittest

from driver import ChangeGate, Player, fresh_machine

EXIT_CODE_WHEN_SKIPPED = 77


def main(journey):
    subject, name = journey.split(".")
    module = importlib.import_module(f"{subject}_test")
    try:
        if hasattr(module, "before_machine"):
            module.before_machine()
        with fresh_machine(journey, gate=ChangeGate()) as machine:
            getattr(module, f"test_{name}")(Player(machine))
    except unittest.SkipTest as reason:
        print(f"Skipped: {reason}")
        sys.exit(EXIT_CODE_WHEN_SKIPPED)


if __name__ == "__main__":
    main(sys.argv[1])
