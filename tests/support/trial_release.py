"""A release like any other, but of the stand-in game and for a disc that does not exist."""

import hashlib
import subprocess
from pathlib import Path

from signed_documents import signed_root

RELEASE_SCRIPT = Path(__file__).resolve().parents[2] / "scripts/release"
GAME_VERSION = "2.5.0"
LAUNCHER_VERSION = "1.2.3"


class TrialRelease:
    """Has a build folder of its own beside the dev build's, so that it never replaces a real release."""

    def __init__(self, dev_build):
        self.folder = dev_build.parent / "trial-release"
        self.dist = self.folder / "dist"
        self.stand_in = dev_build / "tools/stand_in_game/zorvane-racing.exe"

    def settings(self):
        """The options of scripts/release with their values. Writes the files that they name."""
        game = self.folder / "given/the game"
        (game / "tracks").mkdir(parents=True, exist_ok=True)
        (game / "zorvane-racing.exe").write_bytes(self.stand_in.read_bytes())
        (game / "tracks/first.txt").write_text("round and round")
        root = self.folder / "given/root.json"
        root.write_text(signed_root(purpose="production"))
        return {
            "--build-folder": self.folder,
            "--game": game,
            "--game-version": GAME_VERSION,
            "--profile-schema": "3",
            "--launcher-version": LAUNCHER_VERSION,
            "--data-sha256": hashlib.sha256(b"another data file").hexdigest(),
            "--program-sha256": hashlib.sha256(b"another program").hexdigest(),
            "--update-address": "https://updates.invalid/",
            "--update-root": root,
        }

    def attempt(self, changes):
        """Runs the script with `changes` to the settings, in which None leaves an option out."""
        options = [word for pair in (self.settings() | changes).items() if pair[1] is not None for word in pair]
        return subprocess.run([RELEASE_SCRIPT, *options], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)

    def build(self):
        result = self.attempt({})
        if result.returncode:
            raise RuntimeError(f"The release did not build:\n{result.stdout}")

    def setup_bytes_without_the_game(self):
        (game_package,) = self.dist.glob("game-*.zip")
        return (self.dist / "ZorvaneRacingSetup.exe").stat().st_size - game_package.stat().st_size
