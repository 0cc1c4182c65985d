"""Writes valid inputs for the readers of binary files: the older game's, packages and bundles."""

import hashlib
import io
import json
import struct
import sys
import tempfile
import zipfile
from pathlib import Path

import data_file
import game_tables
import program_file
from make_sample_disc import make_image

SYSTEM_AREA_BYTES = 32768


def disc_image(*options):
    with tempfile.TemporaryDirectory() as folder:
        disc, image = Path(folder, "disc"), Path(folder, "image.iso")
        (disc / "data").mkdir(parents=True)
        for name in ["readme.txt", "data/quorbin.dat", "data/Brimholt.exe"]:
            (disc / name).touch()
        make_image([disc], image, "-no-pad", *options)
        return image.read_bytes()[SYSTEM_AREA_BYTES:]


def small_program():
    """The sample's headers with the resources right behind them, so that few mutations hit filler."""
    resources = program_file.resource_table({"QXSYSTEMFONT6": b"six", "QXSYSTEMFONT8": b"eight"})
    section = program_file.RESOURCES._replace(offset=512, raw_size=len(resources))
    return program_file.headers([program_file.CODE, section], len(resources)).ljust(512, b"\0") + resources


def textures_and_meshes():
    (program,) = program_file.pieces()
    return program[game_tables.TEXTURES_AT:game_tables.WEAPON_TABLES_AT]


def package(method):
    manifest = (Path(__file__).parent / "seeds" / "manifest" / "game.json").read_text()
    content = io.BytesIO()
    with zipfile.ZipFile(content, "w") as archive:
        archive.writestr(zipfile.ZipInfo("manifest.json"), manifest, method)
        for file in json.loads(manifest)["files"]:
            archive.writestr(zipfile.ZipInfo(file["path"]), b"x" * file["size"], method)
    return content.getvalue()


def setup_bundle(*packages):
    listed = [{"sha256": hashlib.sha256(content).hexdigest(), "size": len(content)} for content in packages]
    index = json.dumps({"packages": listed}).encode()
    signature = b"\x8dZVR-SETUP-1\r\n\x1a\n"
    return b"".join([b"program", *packages, index, struct.pack("<Q", len(index)), signature])


def main(folder):
    seeds = {
        "disc_image": [disc_image(), disc_image("-J")],
        "pe_resources": [small_program()],
        "resource_index": [struct.pack("<I", data_file.FILE_BYTES) + data_file.resource_index()],
        "system_font": [game_tables.font(6)],
        "tables": [game_tables.driver_names(), game_tables.texture(4, 4095), textures_and_meshes()],
        "package_archive": [package(zipfile.ZIP_STORED), package(zipfile.ZIP_DEFLATED)],
        "setup_bundle": [setup_bundle(b"first", b"second")],
    }
    for reader, inputs in seeds.items():
        Path(folder, reader).mkdir(parents=True)
        for number, content in enumerate(inputs):
            Path(folder, reader, str(number)).write_bytes(content)


if __name__ == "__main__":
    main(*sys.argv[1:])
