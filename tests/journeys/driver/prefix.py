"""A Wine prefix in two megabytes: a copy of the project's registry, and a link to its system files."""

import shutil
from pathlib import Path

from .build import wine_environment

COPIED = ("system.reg", "user.reg", "userdef.reg", ".update-timestamp")
START_MENU = "AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
# Made anew rather than copied, because other tests leave things in the project's prefix.
USER_FOLDERS = ("AppData/Local", "Desktop", "Documents", "Downloads", "Temp", START_MENU)
DRIVES = {"c:": "../drive_c", "d:": "../drive_d", "z:": "/"}
CD_ROM_DRIVE = '\n[Software\\\\Wine\\\\Drives]\n"d:"="cdrom"\n'


def home_in(prefix):
    return next(folder for folder in (prefix / "drive_c/users").iterdir() if folder.name != "Public")


def clone_prefix(prefix):
    """Makes the prefix, with an empty CD-ROM drive D:, unless it is there already."""
    if prefix.exists():
        return
    original = Path(wine_environment()["WINEPREFIX"]).resolve()
    clone = prefix.with_suffix(".new")
    shutil.rmtree(clone, ignore_errors=True)
    for folder in USER_FOLDERS:
        (clone / home_in(original).relative_to(original) / folder).mkdir(parents=True)
    (clone / "drive_c/windows").symlink_to(original / "drive_c/windows")
    (clone / "drive_d").mkdir()
    (clone / "dosdevices").mkdir()
    for letter, folder in DRIVES.items():
        (clone / "dosdevices" / letter).symlink_to(folder)
    for name in COPIED:
        shutil.copy(original / name, clone)
    with (clone / "system.reg").open("a") as registry:
        registry.write(CD_ROM_DRIVE)
    clone.rename(prefix)
