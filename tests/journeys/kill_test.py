"""Wherever the programs are killed, the player is never locked out and never loses a save."""

from driver import NEWER_GAME, NEWER_LAUNCHER, expect_equal, version_of
from killing import kill_throughout
from repair_test import DISC_WANTED, REPAIRED

SAVES = b"[drivers]\r\nfirst=Ada\r\n\xff\x00"
OLDER_SAVES = b"[drivers]\r\n"


def install_with_saves(player):
    player.install()
    player.play()
    player.close_launcher()
    player.saves.write_bytes(SAVES)


def expect_a_race(player, saves=(SAVES,)):
    player.play()
    assert player.saves.read_bytes() in saves, f"The saves are now {player.saves.read_bytes()!r}."
    failed = [entry["version"] for entry in player.record()["versions"] if entry["health"] == "failed"]
    expect_equal(failed, [])


def open_and_repair_if_need_be(player):
    window = player.window
    if player.open_launcher().control("PLAY", "button"):
        return
    window.click_away("Repair now")
    outcome = window.wait_for(lambda frame: frame.shows(REPAIRED) or frame.shows(DISC_WANTED), "the repair")
    if outcome.shows(DISC_WANTED):
        window.click("Use D:*")
        window.wait_for_text(REPAIRED)


def test_setup(player):
    def approach():
        setup = player.open_setup()
        player.reach_destination_page()
        return setup

    def recover():
        setup = approach()
        expect_equal(player.window.whole_frame().fact("To"), player.machine.windows_path(player.installation))
        player.window.click("Install")
        player.finish_setup(setup)
        expect_a_race(player)

    player.machine.user_data.mkdir()
    player.saves.write_bytes(SAVES)
    player.machine.insert_disc()
    kill_throughout(player.machine, approach, "Install",
                    lambda: player.window.wait_for_page("installed"), recover)


def kill_throughout_update(player, packages, done_text):
    """Besides a race, the rest of the update must still be there to be had."""
    def finish():
        player.window.wait_for(lambda frame: frame.shows(done_text) and frame.fact("Updates") == "Up to date",
                               "the update to end")

    def recover():
        expect_equal(player.open_launcher().page, "play")
        expect_a_race(player)
        if player.window.whole_frame().control("Update now*"):
            player.window.click("Update now*")
            finish()
        for component, package in packages.items():
            expect_equal(player.record()[component]["active"], version_of(package))
        expect_equal(player.backed_up_saves(), {SAVES})

    install_with_saves(player)
    for package in packages.values():
        player.offer(package)
    kill_throughout(player.machine, player.open_launcher, "Update now*", finish, recover)


def test_game_update(player):
    kill_throughout_update(player, {"game": NEWER_GAME}, f"Version {version_of(NEWER_GAME)} is ready")


def test_launcher_update(player):
    """With a game that waits for the new launcher, so that the operation goes on after the restart."""
    kill_throughout_update(player, {"launcher": NEWER_LAUNCHER, "game": NEWER_GAME},
                           f"Version {version_of(NEWER_GAME)} is ready")


def kill_throughout_repair(player, approach, button):
    def recover():
        open_and_repair_if_need_be(player)
        expect_a_race(player)

    kill_throughout(player.machine, approach, button, lambda: player.window.wait_for_text(REPAIRED), recover)


def test_repair_of_programs_and_record(player):
    install_with_saves(player)
    record = player.record()
    player.damage(f"game/{record['game']['active']}/zorvane-racing.exe")
    with player.entry_program.open("ab") as program:
        program.write(b"Damaged, yet it starts.")
    for file in player.installation.glob("installation.json*"):
        file.unlink()
    kill_throughout_repair(player, player.open_launcher, "Repair now")


def test_repair_from_the_disc(player):
    def approach():
        player.open_launcher()
        player.window.click_away("Repair now")
        player.window.wait_for_text(DISC_WANTED)

    install_with_saves(player)
    (player.installation / "data/original/Brimholt.exe").unlink()
    player.machine.insert_disc()
    kill_throughout_repair(player, approach, "Use D:*")


def test_restore(player):
    def approach():
        player.open_launcher()
        player.choose_backup(1)

    def recover():
        expect_equal(player.open_launcher().page, "play")
        expect_a_race(player, saves=(SAVES, OLDER_SAVES))
        expect_equal(player.backed_up_saves() | {player.saves.read_bytes()}, {SAVES, OLDER_SAVES})

    player.install()
    player.play()
    player.saves.write_bytes(OLDER_SAVES)
    player.offer(NEWER_GAME)
    player.update()
    player.window.wait_for_text("is ready.")
    player.close_launcher()
    player.saves.write_bytes(SAVES)
    kill_throughout(player.machine, approach, "Replace current saves",
                    lambda: player.window.wait_for_text("is back."), recover)
