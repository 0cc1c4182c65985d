from driver import expect_equal

REPAIRED = "Repair finished. Your drivers and saves are untouched."
DISC_WANTED = "Your Brimholt files are needed once more."


def check_everything(player, verdict):
    player.window.open_tab("REPAIR")
    player.window.click("Check everything")
    player.window.wait_for_text(verdict)


def test_damaged_files_are_found_and_mended(player):
    window = player.window
    player.install()
    version = player.play()["version"]
    saves = player.saves.read_bytes()
    for name in (f"game/{version}/zorvane-racing.exe", "ZorvaneRacing.exe", "data/original/quorbin.dat"):
        player.damage(name)

    check_everything(player, f"game {version} has 1 damaged file(s). The start program is damaged. "
                             "The copy of your Brimholt files is damaged")
    window.click_away("Repair now")
    window.wait_for_text(DISC_WANTED)
    player.machine.insert_disc()
    window.click("Look for the disc again")
    window.click("Use D:*")
    window.wait_for_text(REPAIRED)
    player.machine.eject_disc()

    check_everything(player, "Everything is in order.")
    player.play()
    expect_equal(player.saves.read_bytes(), saves)


def test_lost_records_are_rebuilt(player):
    player.install()
    version = player.play()["version"]
    record, backup = (player.installation / name for name in ("installation.json", "installation.json.bak"))

    player.close_launcher()
    record.unlink()
    expect_equal(player.open_launcher().page, "play")

    player.close_launcher()
    record.unlink(missing_ok=True)
    backup.unlink()
    assert not player.open_launcher().control("PLAY", "button")
    player.window.click_away("Repair now")
    player.window.wait_for_text(REPAIRED)
    assert record.exists() and backup.exists()
    expect_equal(player.play()["version"], version)
