"""What scripts/run shows: a machine to try things on or, without a display, a tour that takes itself."""

import json
import os
import shutil
import signal
import subprocess
import sys

from driver import BUILD, NEWER_GAME, Machine, Player, fresh_machine, version_of

MACHINE = BUILD.parent / "run"
SCREENSHOTS = BUILD.parent / "screenshots"


def say(text):
    print(f"== {text}")


def has_display():
    return subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True).returncode == 0


def installed_entry_program(machine):
    """In the folder that the player chose last, or None."""
    try:
        folders = json.loads((machine.user_data / "launcher.json").read_bytes())["installations"]
    except FileNotFoundError:
        return None
    programs = (machine.host_path(folder) / "ZorvaneRacing.exe" for folder in folders)
    return next(filter(os.path.exists, programs), None)


def hand_over():
    with Machine(MACHINE, display=os.environ["DISPLAY"]) as machine:
        player = Player(machine)
        player.offer(NEWER_GAME)
        machine.insert_disc()
        say(f"The sample disc is in drive D:, and game {version_of(NEWER_GAME)} is on offer")
        entry_program = installed_entry_program(machine)
        say(f"Opening the {'installed launcher' if entry_program else 'setup program'}; close it to finish")
        (machine.start(entry_program) if entry_program else player.open_setup()).wait()
        machine.wait_until_idle(seconds=None)
    say(f"The machine is kept in {MACHINE}; remove that folder to start afresh")


def take_tour(player):
    machine, window = player.machine, player.window

    def show(name, text):
        file = SCREENSHOTS / f"{len(list(SCREENSHOTS.iterdir())) + 1}-{name}.png"
        machine.screenshot(file)
        say(f"{text}: {file}")

    player.offer(NEWER_GAME)
    machine.insert_disc()
    setup = player.open_setup()
    window.wait_for_text("Both files are here.")
    show("disc", "The setup program has found the sample disc")
    player.reach_destination_page()
    show("destination", "It suggests a folder")
    window.click("Install")
    window.wait_for_page("installed")
    machine.eject_disc()
    show("installed", "The game is installed, and the disc is out of the drive")
    player.finish_setup(setup)
    show("play", "The installed launcher has opened")

    version = player.start_game()["version"]
    show("game", f"PLAY has started the stand-in for game {version}")
    player.leave_game()

    window.click("Update now*")
    window.wait_for_text(f"Version {version_of(NEWER_GAME)} is ready.")
    window.open_tab("VERSIONS")
    show("updated", "The update is installed")
    say(f"PLAY now starts game {player.play()['version']}")
    player.close_launcher()


def main():
    # By way of an exception, so that the machine is shut down.
    for ending in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(ending, lambda number, _: sys.exit(128 + number))
    if has_display():
        return hand_over()

    say("There is no display, so the programs run on a virtual one and are clicked through for you")
    shutil.rmtree(SCREENSHOTS, ignore_errors=True)
    SCREENSHOTS.mkdir()
    with fresh_machine("tour") as machine:
        take_tour(Player(machine))


if __name__ == "__main__":
    main()
