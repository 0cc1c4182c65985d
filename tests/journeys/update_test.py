from driver import CRASHING_LAUNCHER, NEWER_GAME, NEWER_LAUNCHER, expect_equal, version_of


def health_of_launcher(player, version):
    return next(entry["health"] for entry in player.record()["versions"]
                if (entry["component"], entry["version"]) == ("launcher", version))


def test_game_forth_and_back_then_older_saves(player):
    window = player.window
    player.install()
    old, new = player.play()["version"], version_of(NEWER_GAME)
    player.saves.write_bytes(b"before the update")

    player.offer(NEWER_GAME)
    player.update()
    window.wait_for_text(f"Version {new} is ready.")
    expect_equal(player.play()["version"], new)
    player.saves.write_bytes(b"after the update")

    window.open_tab("VERSIONS")
    window.click(f"Use {old}")
    window.wait_for_text(f"Version {old} is selected.")
    expect_equal(player.play()["version"], old)
    expect_equal(player.saves.read_bytes(), b"after the update")

    player.choose_backup(2)
    window.click("Replace current saves")
    window.wait_for_text("is back. The saves it replaced were backed up first.")
    expect_equal(player.saves.read_bytes(), b"before the update")
    expect_equal(player.backed_up_saves(), {b"before the update", b"after the update"})


def test_launcher_restarts_itself_and_brings_the_game_along(player):
    player.install()
    player.offer(NEWER_LAUNCHER)
    player.offer(NEWER_GAME)
    player.update()

    player.window.wait_for_text(f"Version {version_of(NEWER_GAME)} is ready to play.")
    player.wait_for_launcher()
    expect_equal(player.running_launchers(), [version_of(NEWER_LAUNCHER)])
    expect_equal(health_of_launcher(player, version_of(NEWER_LAUNCHER)), "good")
    expect_equal(player.play()["version"], version_of(NEWER_GAME))

    player.close_launcher()
    assert player.open_launcher().shows("Updates: Up to date")
    expect_equal(player.running_launchers(), [version_of(NEWER_LAUNCHER)])


def test_launcher_that_crashes_is_rolled_back(player):
    player.install()
    working = player.running_launchers()
    player.offer(CRASHING_LAUNCHER)
    player.update()

    assert not player.wait_for_launcher().control("Update now*"), "The launcher that failed is offered again."
    expect_equal(player.running_launchers(), working)
    expect_equal(health_of_launcher(player, version_of(CRASHING_LAUNCHER)), "failed")
    player.play()
