"""Drives the built programs as a player would.

    with fresh_machine("example") as machine:
        machine.start(machine.download(SETUP_PROGRAM))
        machine.window.click("Next: where to install")
        machine.window.wait_for_page("setup-2")
        machine.screenshot("where.png")
"""

from .build import DIST, SAMPLE_DISC, SAMPLE_IMAGE, SETUP_PROGRAM, UPDATES
from .machine import Machine, fresh_machine
from .waiting import wait_until
