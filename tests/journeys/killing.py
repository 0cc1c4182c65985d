"""Kills the programs at chosen points of an operation, each time from the same state of the disk.

ZVR_KILLS sets the number of points in each operation, and ZVR_KILL_SEED repeats an earlier choice of them.
"""

import bisect
import dataclasses
import os
import random
import re
import shutil
import threading
import time

from driver import wait_until

DEFAULT_KILLS = 2
# One point in so many is chosen by the clock. Those land in the long copies, between two changes.
TIMED_SHARE = 4
# Changes that leave nothing behind for the next start to stumble over.
HARMLESS = re.compile(r"/logs(/|$)|\.lock$")
# Only ever replaced as a whole, so the copies of a disk can share it.
LARGE_FILE = "quorbin.dat"


@dataclasses.dataclass(frozen=True)
class Point:
    change: int  # counted from 1
    delay_seconds: float = 0  # after that change, but no later than the next


def spread(count, generator):
    """Numbers from 0 to 1, one from each of `count` equal parts."""
    return [(part + generator.random()) / count for part in range(count)]


def choose_points(count, times, generator):
    """`times` are those of the operation's changes. Given enough points, every change gets one."""
    at_changes = min(len(times), count - int(count / TIMED_SHARE + generator.random()))
    bounds = [part * len(times) // at_changes for part in range(at_changes)] + [len(times)]
    points = [Point(generator.randrange(first, end) + 1) for first, end in zip(bounds, bounds[1:])]
    for fraction in spread(count - at_changes, generator):
        moment = times[0] + fraction * (times[-1] - times[0])
        change = bisect.bisect(times, moment)
        points.append(Point(change, moment - times[change - 1]))
    return points


class Killer:
    """Listens to the change gate."""

    def __init__(self, machine, point):
        self.where = None  # set once the programs are dead
        self._machine = machine
        self._point = point
        self._changes = 0
        self._lock = threading.Lock()

    def __call__(self, change, path):
        if HARMLESS.search(path):
            return
        self._changes += 1
        where = f"change {self._changes}, {change} {path}"
        if self._changes == self._point.change and (delay := self._point.delay_seconds):
            threading.Timer(delay, self._kill, [f"{delay:.3f} s after {where}"]).start()
        elif self._changes >= self._point.change:
            self._kill(f"at {where}")

    def _kill(self, where):
        with self._lock:
            if not self.where:
                self._machine.kill_programs()
                self.where = where


def copy_disk(source, target):
    def copy_file(file, copy):
        (os.link if os.path.basename(file) == LARGE_FILE else shutil.copy)(file, copy)

    for name in ("AppData", "Temp"):
        shutil.rmtree(target / name, ignore_errors=True)
        shutil.copytree(source / name, target / name, copy_function=copy_file)


def rehearse(machine, button, finish):
    """The times of the changes that the operation makes when it is left in peace."""
    times = []
    with machine.gate.watch(lambda _, path: HARMLESS.search(path) or times.append(time.monotonic())):
        machine.window.click(button)
        finish()
    return times


def kill_throughout(machine, approach, button, finish, recover):
    """From what is on the disk now, `approach()` leads to the page on which `button` starts the operation.

    `finish()` waits for its end. `recover()` is called after each kill, and judges what is left."""
    seed = int(os.environ.get("ZVR_KILL_SEED") or random.randrange(10**6))
    count = int(os.environ.get("ZVR_KILLS") or DEFAULT_KILLS)
    start = machine.folder / "start"
    copy_disk(machine.home, start)

    approach()
    times = rehearse(machine, button, finish)
    print(f"ZVR_KILL_SEED={seed} ZVR_KILLS={count}: {len(times)} changes in {times[-1] - times[0]:.2f} s")

    for number, point in enumerate(choose_points(count, times, random.Random(seed)), start=1):
        machine.kill_programs()
        copy_disk(start, machine.home)
        approach()
        killer = Killer(machine, point)
        with machine.gate.watch(killer):
            machine.window.click(button)
            wait_until(lambda: killer.where, f"the operation to reach {point}")
        print(f"Kill {number} {killer.where}")
        recover()
