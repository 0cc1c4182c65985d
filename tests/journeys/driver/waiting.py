import time

# Only a failing test waits this long, so it can be generous towards a busy machine.
PATIENCE_SECONDS = 90
POLL_SECONDS = 0.02


def wait_until(condition, what, seconds=PATIENCE_SECONDS):
    """Returns the first true value of `condition()`. With `seconds` None it waits for ever."""
    started = time.monotonic()
    while not (value := condition()):
        if seconds is not None and time.monotonic() - started > seconds:
            raise AssertionError(f"Waited {seconds} s for {what}.")
        time.sleep(POLL_SECONDS)
    return value
