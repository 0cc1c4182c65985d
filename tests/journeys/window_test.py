from driver import expect_equal, wait_until


def test_picture_settings_reach_the_game(player):
    window = player.window
    player.install()
    window.open_tab("PICTURE")
    for choice in ("960 x 720", "Whole steps only", "Smooth"):
        window.click(choice)
        window.wait_for(lambda frame: frame.control(choice, "choice-on"), f"{choice} to be chosen")
    chosen = "--resolution 960x720 --display-mode windowed --scaling integer --filter linear --ready-signal"
    expect_equal(player.play()["arguments"][:-1], chosen.split())

    player.close_launcher()
    player.machine.run("start", player.machine.windows_path(player.shortcut))
    player.wait_for_launcher()
    expect_equal(player.play()["arguments"][:-1], chosen.split())


def test_second_start_raises_the_first_window(player):
    machine, window = player.machine, player.window
    player.install()
    launcher, programs = window.wait_until_shown(), machine.programs()
    machine.start("notepad")
    expect_equal(window.wait_until_shown("Notepad"), window.find("Notepad|Zorvane"))

    expect_equal(machine.run(player.entry_program), 0)
    wait_until(lambda: window.find("Notepad|Zorvane") == launcher, "the launcher to come forward")
    wait_until(lambda: machine.programs() == programs, "the second launcher to end")


def test_keyboard_alone_reaches_every_page(player):
    window = player.window
    player.machine.insert_disc()
    player.open_setup()
    window.wait_for_text("Both files are here.")
    window.point_inside()
    window.press("Down", "Down", "Down", "Return")
    window.wait_for_page("setup-2")
    window.press("Up", "Up", "Up", "Down", "Down", "Return")
    window.wait_for_page("installed")
    window.press("Return")
    player.wait_for_launcher()

    window.point_inside()
    window.press("Left")
    for page in ("picture", "versions", "saves", "repair", "settings"):
        window.press("Down", "Return")
        window.wait_for_page(page)
    window.press(*["Up"] * 5, "Return")
    window.wait_for_page("play")
    window.press("Right", "Return")
    player.wait_for_game()
    player.leave_game()


def test_leaving_a_game_that_failed_reports_its_message(player):
    player.install()
    player.start_game()
    player.end_game(3)
    try:
        player.back_from_game()
    except AssertionError as error:
        expect_equal(str(error), "The game ended with a message: The game closed unexpectedly.")
    else:
        raise AssertionError("Leaving the game did not notice its message.")
