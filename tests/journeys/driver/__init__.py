"""Drives the built programs as a player would.

    with fresh_machine("example") as machine:
        machine.start(machine.download(SETUP_PROGRAM))
        machine.window.click("Next: where to install")
        machine.window.wait_for_page("setup-2")
        machine.screenshot("where.png")
"""

from .build import (BUILD, CRASHING_LAUNCHER, NEWER_GAME, NEWER_LAUNCHER, SAMPLE_DISC, SAMPLE_IMAGE,
                    SETUP_PROGRAM, version_of)
from .changes import ChangeGate
from .machine import Machine, fresh_machine
from .player import Player, expect_equal
from .waiting import wait_until
