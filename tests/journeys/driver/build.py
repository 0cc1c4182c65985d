"""What the dev build leaves for us."""

import functools
import os
import subprocess
import sys
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[3]
BUILD = Path(os.environ.get("ZVR_BUILD_FOLDER", PROJECT / "build/dev"))
DIST = BUILD / "dist"
SETUP_PROGRAM = DIST / "ZorvaneRacingSetup.exe"
UPDATES = BUILD / "updates"
SAMPLE_DISC = BUILD / "sample/disc"
SAMPLE_IMAGE = BUILD / "sample/Brimholt.iso"

sys.path.append(str(PROJECT / "tests/support"))


@functools.cache
def wine_environment():
    """The environment in which the scripts run Wine. Its prefix is made if there is none yet."""
    script = 'source "$0" && make_wine_prefix >&2 && env -0'
    text = subprocess.check_output(["bash", "-c", script, PROJECT / "scripts/lib/common.sh"], text=True)
    return dict(entry.split("=", 1) for entry in text.split("\0") if entry)
