"""Writes a made-up Brimholt disc, as a folder and as an ISO image, with the same bytes on every run.

The digests it prints are the ones that cmake/Settings.cmake must hold for a test build.
"""

import argparse
import hashlib
import os
import subprocess
import sys
from pathlib import Path

import data_file
import program_file

RECORDING_TIME = 946_684_800  # Seconds since 1970; any fixed moment would do.


def write_file(path, pieces):
    digest = hashlib.sha256()
    with path.open("wb") as file:
        for piece in pieces:
            file.write(piece)
            digest.update(piece)
    print(f"{digest.hexdigest()}  {path.name}")


def make_image(files, image, *options):
    """Without Rock Ridge, which would record the owner and the permissions of whoever builds."""
    result = subprocess.run(
        ["xorriso", "-no_rc", "-as", "mkisofs", "--norock", "-V", "BRIMHOLT", *options,
         "--set_all_file_dates", f"={RECORDING_TIME}", "-o", image, *files],
        env={**os.environ, "SOURCE_DATE_EPOCH": str(RECORDING_TIME), "TZ": "UTC"},
        stderr=subprocess.PIPE,
        text=True,
    )
    if result.returncode != 0:
        sys.exit(result.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="receives the folder disc and Brimholt.iso")
    folder = parser.parse_args().folder

    program, data = folder / "disc" / "Brimholt.exe", folder / "disc" / "quorbin.dat"
    program.parent.mkdir(parents=True, exist_ok=True)
    write_file(program, program_file.pieces())
    write_file(data, data_file.pieces())
    make_image([program, data], folder / "Brimholt.iso", "-J")


if __name__ == "__main__":
    main()
