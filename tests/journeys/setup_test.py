import filecmp

from driver import SAMPLE_DISC, SAMPLE_IMAGE, expect_equal


def expect_own_copy_of_the_disc(player):
    for file in SAMPLE_DISC.iterdir():
        copy = player.installation / "data/original" / file.name
        assert filecmp.cmp(file, copy, shallow=False), f"{copy} differs from the disc's."


def test_from_the_disc_to_a_race_and_back(player):
    machine, window = player.machine, player.window
    machine.insert_disc()
    setup = player.open_setup()
    player.reach_destination_page()
    expect_equal(window.whole_frame().fact("From"), "D:\\")
    player.choose_destination(machine.home / "Documents/Zoë's łyżwy and games")
    window.click("Install")
    window.wait_for_page("installed")
    assert any(machine.temp.glob("zorvane-racing-setup-*"))
    machine.eject_disc()
    player.finish_setup(setup)

    expect_equal(list(machine.temp.iterdir()), [])
    expect_own_copy_of_the_disc(player)
    # Wine cannot follow a shortcut to letters outside its code page.
    assert machine.windows_path(player.entry_program).encode() in player.shortcut.read_bytes()

    start = player.play()
    expect_equal(machine.host_path(start["working_folder"]), player.installation / "game" / start["version"])
    assert player.saves.exists()


def test_from_an_image_after_a_wrong_file(player):
    machine, window = player.machine, player.window
    wrong_file = machine.home / "Downloads/holiday.iso"
    wrong_file.write_bytes(b"Not a disc. " * 10_000)
    setup = player.open_setup()

    window.enter("##source", machine.windows_path(wrong_file),
                 lambda frame: frame.shows("not an ISO") and not frame.control("Next: where to install"))

    image = machine.download(SAMPLE_IMAGE)
    window.enter("##source", machine.windows_path(image), lambda frame: frame.shows("Both files are here."))
    player.reach_destination_page()
    window.click("Install")
    window.click("Add to the applications menu")
    window.wait_for(lambda frame: frame.control("Add to the applications menu", "toggle-off"), "the toggle")
    image.unlink()
    player.finish_setup(setup)

    assert not player.shortcut.exists()
    expect_own_copy_of_the_disc(player)
    player.play()
