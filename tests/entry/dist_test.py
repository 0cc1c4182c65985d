"""What the build leaves for players, and the sample disc beside it. The argument is its dist folder."""

import sys
import unittest
import zipfile
from pathlib import Path

from windows_programs import ProgramChecks

DIST = Path(sys.argv.pop())
LICENSED = ("Barlow", "Barlow-Condensed", "Dear-ImGui", "GCC-runtime", "MinGW-w64-runtime", "SDL", "curl",
            "libsodium", "miniz", "nlohmann-json", "stb")


class Dist(ProgramChecks):
    def test_the_build_leaves_the_programs_the_packages_and_the_sample_disc(self):
        for pattern in ("ZorvaneRacingSetup.exe", "ZorvaneRacing.exe", "zorvane-racing-launcher.exe",
                        "launcher-*.zip", "game-*.zip", "../sample/disc/Brimholt.exe",
                        "../sample/disc/quorbin.dat", "../sample/Brimholt.iso"):
            with self.subTest(pattern):
                self.assertTrue(any(file.stat().st_size for file in DIST.glob(pattern)))

    def test_the_setup_program_is_fit_for_players(self):
        self.assert_fit_for_players(DIST / "ZorvaneRacingSetup.exe")

    def test_both_programs_are_fit_for_players_and_cannot_be_taken_for_a_setup_program(self):
        for name in ("ZorvaneRacing.exe", "zorvane-racing-launcher.exe"):
            with self.subTest(name):
                self.assert_fit_for_players(DIST / name)
                self.assert_free_of_the_bundle_signature(DIST / name)

    def test_the_launcher_package_holds_both_programs_the_icon_and_the_licences(self):
        with zipfile.ZipFile(max(DIST.glob("launcher-*.zip"), key=lambda file: file.stat().st_mtime)) as package:
            self.assertCountEqual(package.namelist(), [
                "manifest.json", "ZorvaneRacing.exe", "zorvane-racing-launcher.exe", "zorvane-racing.png",
                *(f"licenses/{name}.txt" for name in LICENSED)])


if __name__ == "__main__":
    unittest.main()
