"""Writes sound and hostile game packages into the given folder, with Python's own ZIP writer."""

import hashlib
import json
import struct
import sys
import zipfile
from pathlib import Path

FILES = {"zorvane-racing.exe": b"a program", "assets/a.txt": b"a track " * 20, "empty": b""}
VICTIM = "assets/a.txt"

# Places in a record of the central directory.
FLAGS_OFFSET = 8
SIZE_OFFSET = 24
NAME_OFFSET = 46


def manifest(files=FILES, target="windows-x86_64"):
    listed = [
        {"path": path, "size": len(data), "sha256": hashlib.sha256(data).hexdigest(), "executable": True}
        for path, data in files.items()
    ]
    document = {"format": 1, "component": "game", "version": "1.0.0", "target": target, "files": listed}
    return json.dumps(document)


def write(path, entries, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", method) as archive:
        for name, data in entries.items():
            archive.writestr(name, data)


def patch_directory(path, name, offset, value):
    data = bytearray(path.read_bytes())
    start = data.rindex(name.encode()) - NAME_OFFSET + offset
    data[start : start + len(value)] = value
    path.write_bytes(data)


def link(name):
    entry = zipfile.ZipInfo(name)
    entry.external_attr = 0o120777 << 16
    return entry


def main(folder):
    sound = {"manifest.json": manifest(), **FILES}
    most = {**FILES, **{f"many/{number}": b"" for number in range(4096 - len(FILES))}}
    archives = {
        "sound": sound,
        "most_files": {"manifest.json": manifest(most), **most},
        "too_many_files": {"manifest.json": manifest(most), **most, "extra": b""},
        "climbs_out": {**sound, "../outside.txt": b"x"},
        "climbs_out_backwards": {**sound, "..\\outside.txt": b"x"},
        "absolute": {**sound, "/outside.txt": b"x"},
        "link": {**sound, link("link"): b"/etc"},
        "folder": {**sound, "assets/": b""},
        "same_but_for_case": {**sound, "ASSETS/A.TXT": b"x"},
        "file_as_folder": {**sound, "Empty/X": b"x"},
        "no_manifest": {"Manifest.json": manifest(), **FILES},
        "huge_manifest": {**sound, "manifest.json": manifest().ljust(2**20 + 1)},
        "unlisted_file": {**sound, "extra": b"x"},
        "other_size": {**sound, VICTIM: b"x"},
        "other_bytes": {**sound, VICTIM: FILES[VICTIM].upper()},
        "target_climbs_out": {**sound, "manifest.json": manifest(target="windows/../../../outside")},
        "encrypted": sound,
        "claims_too_much": sound,
        "bomb": {**sound, VICTIM: bytes(64 * 2**20)},
    }
    for name, entries in archives.items():
        write(folder / f"{name}.zip", entries)
    write(folder / "unknown_method.zip", sound, zipfile.ZIP_BZIP2)
    (folder / "cut_short.zip").write_bytes((folder / "sound.zip").read_bytes()[:-30])

    patch_directory(folder / "encrypted.zip", VICTIM, FLAGS_OFFSET, struct.pack("<H", 1))
    patch_directory(folder / "claims_too_much.zip", VICTIM, SIZE_OFFSET, struct.pack("<I", 2**31))
    patch_directory(folder / "bomb.zip", VICTIM, SIZE_OFFSET, struct.pack("<I", len(FILES[VICTIM])))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
