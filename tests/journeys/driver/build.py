"""What the dev build leaves for us."""

import functools
import json
import os
import subprocess
import sys
import zipfile
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[3]
BUILD = Path(os.environ.get("ZVR_BUILD_FOLDER", PROJECT / "build/dev"))
SETUP_PROGRAM = BUILD / "dist/ZorvaneRacingSetup.exe"
NEWER_GAME = BUILD / "updates/game.zip"
NEWER_LAUNCHER = BUILD / "updates/launcher.zip"
CRASHING_LAUNCHER = BUILD / "updates/crashing-launcher.zip"
SAMPLE_DISC = BUILD / "sample/disc"
SAMPLE_IMAGE = BUILD / "sample/Brimholt.iso"

sys.path.append(str(PROJECT / "tests/support"))


@functools.cache
def wine_environment():
    """The environment in which the scripts run Wine. Its prefix is made if there is none yet."""
    script = 'source "$0" && make_wine_prefix >&2 && env -0'
    text = subprocess.check_output(["bash", "-c", script, PROJECT / "scripts/lib/common.sh"], text=True)
    return dict(entry.split("=", 1) for entry in text.split("\0") if entry)


def version_of(package):
    with zipfile.ZipFile(package) as archive:
        return json.loads(archive.read("manifest.json"))["version"]
