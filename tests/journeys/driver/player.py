"""The things a player does again and again, each of which checks that it came off."""

import json
import os
import time

from .build import SETUP_PROGRAM
from .waiting import wait_until

GAME_TITLE = "^Stand-in game$"


def expect_equal(actual, expected):
    assert actual == expected, f"Expected {expected!r}, found {actual!r}."


class Player:
    def __init__(self, machine):
        self.machine = machine
        self.window = machine.window
        self.installation = machine.home / "AppData/Local/Programs/Zorvane Racing"
        self.saves = machine.user_data / "Brimholt.ini"
        self.shortcut = machine.start_menu / "Zorvane Racing.lnk"
        # Until something is on offer, a check for updates finds the installation up to date. The number
        # is the time because an installation that outlives its service refuses feeds that count backwards.
        machine.service.publish_feed(version=int(time.time()))

    @property
    def entry_program(self):
        return self.installation / "ZorvaneRacing.exe"

    def record(self):
        return json.loads((self.installation / "installation.json").read_bytes())

    def backed_up_saves(self):
        records = self.machine.user_data.glob("backups/*/backup.json")
        return {record.with_name(self.saves.name).read_bytes() for record in records}

    def damage(self, name):
        """Flips a bit in the middle of the installation's file."""
        file = self.installation / name
        with file.open("r+b") as stream:
            stream.seek(file.stat().st_size // 2)
            byte = stream.read(1)[0]
            stream.seek(-1, os.SEEK_CUR)
            stream.write(bytes([byte ^ 1]))

    def offer(self, package):
        """Has the update service publish the package."""
        self.machine.service.add_release(package)
        for channel in ("stable", "experimental"):
            self.machine.service.publish_feed(channel)

    def open_setup(self):
        return self.machine.start(self.machine.download(SETUP_PROGRAM))

    def reach_destination_page(self):
        """With the disc in the drive, or the game data in place already."""
        found = self.window.wait_for(
            lambda frame: frame.shows("Both files are here.") or frame.page == "setup-2", "the disc")
        if found.page == "setup-1":
            self.window.click("Next: where to install")
        self.window.wait_for_text("To: ")

    def choose_destination(self, folder):
        self.installation = folder
        path = self.machine.windows_path(folder)
        self.window.enter("##destination", path, lambda frame: frame.fact("To") == path)

    def finish_setup(self, setup):
        """From READY TO RACE to the installed launcher. `setup` is the running setup program."""
        self.window.click_away("Start Zorvane Racing")
        self.wait_for_launcher()
        wait_until(lambda: setup.poll() is not None, "the setup program to end")
        expect_equal(setup.returncode, 0)
        # The entry program that the setup's launcher started ends once the installed launcher is ready.
        entry_program = self.machine.windows_path(self.entry_program).lower()
        wait_until(lambda: entry_program not in map(str.lower, self.machine.programs().values()),
                   "the entry program to end")

    def install(self):
        """From the disc into the suggested folder. Leaves the launcher open and the drive empty."""
        self.machine.insert_disc()
        setup = self.open_setup()
        self.reach_destination_page()
        self.window.click("Install")
        self.window.wait_for_page("installed")
        self.machine.eject_disc()
        self.finish_setup(setup)

    def open_launcher(self):
        expect_equal(self.machine.run(self.entry_program), 0)
        return self.wait_for_launcher()

    def wait_for_launcher(self):
        """Until its first page has come to rest: the answer of the update service may still move things."""
        def at_rest(frame):
            checked = frame.fact("Updates") not in ("Not checked yet", "Checking...")
            return frame.page.startswith("play") and checked

        return self.window.wait_for(at_rest, "the installed launcher")

    def close_launcher(self):
        self.window.point_inside()
        self.window.press("alt+F4")
        self.machine.wait_until_idle()

    def running_launchers(self):
        """Their versions."""
        folders = (path.split("\\")[-3:] for path in self.machine.programs().values())
        return [version for kind, version, _ in folders if kind == "launcher"]

    def start_game(self):
        """Returns what the game says of its start: version, arguments and so on."""
        self.window.open_tab("PLAY")
        self.window.click("PLAY", "button")
        return self.wait_for_game()

    def wait_for_game(self):
        self.window.wait_for_page("racing")
        wait_until(lambda: not self.window.find(), "the launcher to hide")
        return json.loads((self.machine.user_data / "logs/stand-in.starts").read_bytes().splitlines()[-1])

    def leave_game(self):
        self.window.point_inside(GAME_TITLE)
        self.window.press("Escape")
        self.back_from_game()

    def back_from_game(self):
        """Once the game has ended. The launcher says nothing of a game that ended well."""
        frame = self.window.wait_for_page("play")
        if dismiss := frame.control("Dismiss"):
            above = frame.widgets[:frame.widgets.index(dismiss)]
            texts = [widget.text for widget in above if widget.kind == "text"]
            raise AssertionError(f"The game ended with a message: {texts[-1] if texts else '(no text)'}")
        self.window.wait_until_shown()

    def end_game(self, exit_code):
        """As the game would end by itself."""
        request = self.machine.user_data / "logs/stand-in.quit"
        request.with_suffix(".new").write_text(str(exit_code))
        request.with_suffix(".new").replace(request)

    def play(self):
        start = self.start_game()
        self.leave_game()
        return start

    def update(self):
        """Takes what is on offer, from the VERSIONS page."""
        self.window.open_tab("VERSIONS")
        self.window.click("Check for updates")
        self.window.click("Update now")

    def choose_backup(self, number):
        """Up to the question whether to replace the saves. Backup 1 is the newest."""
        self.window.open_tab("SAVES")
        self.window.click(f"Restore backup {number}")
