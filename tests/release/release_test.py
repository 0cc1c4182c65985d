"""Makes a release with scripts/release and looks at what players would get."""

import json
import shutil
import tempfile
import unittest
import zipfile
from pathlib import Path

from driver import fresh_machine
from driver.build import BUILD, PROJECT
from driver.waiting import PATIENCE_SECONDS
from driver.window import Window
from trial_release import GAME_VERSION, LAUNCHER_VERSION, TrialRelease
from windows_programs import ProgramChecks, headers_of

GAME_PACKAGE = f"game-{GAME_VERSION}-windows-x86_64.zip"
LAUNCHER_PACKAGE = f"launcher-{LAUNCHER_VERSION}-windows-x86_64.zip"
PROGRAMS = ("ZorvaneRacing.exe", "zorvane-racing-launcher.exe")


class ReleaseWindow(Window):
    def find(self, *_):
        """By a title that a test build's window does not have."""
        return super().find("^Zorvane Racing$")


class Release(ProgramChecks):
    @classmethod
    def setUpClass(cls):
        cls.release = TrialRelease(BUILD)
        cls.release.build()
        # A copy, because each refused attempt empties the release's own folder.
        cls.dist = Path(cls.enterClassContext(tempfile.TemporaryDirectory(dir=cls.release.folder)))
        shutil.copytree(cls.release.dist, cls.dist, dirs_exist_ok=True)
        cls.setup_program = cls.dist / "ZorvaneRacingSetup.exe"

    def test_the_programs_are_stripped_and_need_only_windows(self):
        for name in (*PROGRAMS, self.setup_program.name):
            with self.subTest(name):
                self.assert_fit_for_players(self.dist / name)
                self.assertIn("symbols stripped", headers_of(self.dist / name))
        for name in PROGRAMS:
            self.assert_free_of_the_bundle_signature(self.dist / name)

    def test_the_setup_program_carries_the_packages_that_were_asked_for(self):
        for name in (GAME_PACKAGE, LAUNCHER_PACKAGE):
            self.assertNotEqual(self.setup_program.read_bytes().find((self.dist / name).read_bytes()), -1, name)
        with zipfile.ZipFile(self.dist / GAME_PACKAGE) as package:
            self.assertCountEqual(package.namelist(), ["manifest.json", "zorvane-racing.exe", "tracks/first.txt"])
            manifest = json.loads(package.read("manifest.json"))
        self.assertEqual((manifest["version"], manifest["profile_schema"]), (GAME_VERSION, 3))

    def test_it_starts_is_no_test_build_and_refuses_the_sample_disc(self):
        with fresh_machine("release") as machine:
            window = machine.window = ReleaseWindow(machine.window.trace_file, machine.environment)
            machine.insert_disc()
            setup = machine.start(machine.download(self.setup_program))
            window.wait_until_shown()

            window.wait_for_text("Both files are here.")
            window.click("Next: where to install")
            window.click("Install")
            window.wait_for_text("Brimholt.exe has the right size but different contents.")
            self.assertEqual(list(machine.home.rglob("quorbin.dat")), [])

            machine.run("taskkill", "/im", "zorvane-racing-launcher.exe")
            self.assertEqual(setup.wait(PATIENCE_SECONDS), 0)

    def test_bad_settings_are_refused_and_leave_no_setup_program(self):
        cases = [
            ({"--data-sha256": None, "--program-sha256": None}, "ZVR_DATA_SHA256 must be"),
            ({"--program-sha256": "A" * 64}, "ZVR_PROGRAM_SHA256 must be"),
            ({"--game": None}, "ZVR_GAME_FOLDER must name"),
            ({"--game": PROJECT}, "ZVR_GAME_FOLDER must name"),
            ({"--game-version": "2.5"}, "ZVR_GAME_VERSION must look like"),
            ({"--update-root": None}, "Set both ZVR_UPDATE_ADDRESS and ZVR_UPDATE_ROOT"),
            ({"--update-address": "http://127.0.0.1/"}, "ZVR_UPDATE_ADDRESS must be an https address"),
            ({"--update-root": PROJECT / "tests/support/fixture_root.json"}, "fixture keys in a production"),
        ]
        for changes, refusal in cases:
            with self.subTest(changes):
                result = self.release.attempt(changes)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(refusal, " ".join(result.stdout.split()))
                self.assertFalse((self.release.dist / self.setup_program.name).exists())


if __name__ == "__main__":
    unittest.main()
