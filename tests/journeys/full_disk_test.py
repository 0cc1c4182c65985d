"""The disk fills up in the middle of a work, after the launcher has seen that there is room."""

import contextlib
import ctypes
import shutil
import subprocess
import unittest

from driver import NEWER_GAME, expect_equal, version_of

KIB = 1024
CLONE_NEWNS = 0x20000
# Memory is only taken for what is written.
ROOMY_BYTES = KIB**3


def before_machine():
    """Takes mounts of our own, which end with this process however it ends."""
    if ctypes.CDLL(None).unshare(CLONE_NEWNS) != 0:
        raise unittest.SkipTest("this user may not mount a small volume.")
    mount("--make-rprivate", "/")


def mount(*arguments):
    subprocess.run(["mount", *arguments], check=True)


@contextlib.contextmanager
def own_volume(folder):
    folder.mkdir(parents=True)
    mount("-t", "tmpfs", "-o", f"size={ROOMY_BYTES}", "tmpfs", folder)
    try:
        yield folder
    finally:
        subprocess.run(["umount", "--lazy", folder], check=True)


@contextlib.contextmanager
def filling_up(player, volume, suffix, room_bytes):
    """Leaves only that much room from the moment at which a file with the suffix is created."""
    def listener(change, path):
        if change == "create" and path.endswith(suffix):
            mount("-o", f"remount,size={shutil.disk_usage(volume).used + room_bytes}", volume)

    with player.machine.gate.watch(listener):
        yield
    mount("-o", f"remount,size={ROOMY_BYTES}", volume)


def files_in(folder):
    return {str(file.relative_to(folder)) for file in folder.rglob("*") if file.is_file()}


def test_during_the_import(player):
    window = player.window
    with own_volume(player.installation.parent) as volume:
        player.machine.insert_disc()
        setup = player.open_setup()
        player.reach_destination_page()
        with filling_up(player, volume, "quorbin.dat", 10_000 * KIB):
            window.click("Install")
            window.wait_for_text("The disk is full. Free some space, then try again.")
        expect_equal(files_in(player.installation), {"locks/install.lock", "staging/setup"})

        window.click_away("Try again")
        player.finish_setup(setup)
        player.play()


def test_during_a_download(player):
    window = player.window
    with own_volume(player.installation.parent) as volume:
        player.install()
        player.play()
        record, files = player.record(), files_in(player.installation)
        player.offer(NEWER_GAME)
        with filling_up(player, volume, ".part", 100 * KIB):
            player.update()
            window.wait_for_text("There is not enough free space for the download.")
        expect_equal(player.record(), record)
        # What has arrived is kept for the next attempt to go on from.
        kept = {file for file in files_in(player.installation) if file.endswith((".part", ".part.json"))}
        expect_equal(files_in(player.installation) - kept, files)

        window.click_away("Try again")
        window.wait_for_text(f"Version {version_of(NEWER_GAME)} is ready.")
        expect_equal(files_in(player.installation / "downloads"), set())
        expect_equal(player.play()["version"], version_of(NEWER_GAME))
