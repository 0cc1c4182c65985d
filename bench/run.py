"""Measures each figure beside its reference and fails when one is over its limit. Run by scripts/bench."""

import contextlib
import hashlib
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent
sys.path += [str(PROJECT / "tests" / "support"), str(PROJECT / "tests" / "journeys")]
from driver import Player, expect_equal, fresh_machine
from trial_release import TrialRelease

MIB = 1024 * 1024
RUNS = 7
HIDDEN_SECONDS = 20
WINE = PROJECT / "scripts" / "wine"


class Skipped(Exception):
    """A figure that this machine cannot measure; the message says why."""


@dataclass
class Figure:
    measured: float
    reference: float
    unit: str
    limit: float
    """The highest ratio of the two that passes."""


@dataclass
class Bench:
    build: Path
    scratch: Path

    def command(self, work, *paths):
        return [WINE, self.build / "bench" / "bench.exe", work, *(f"Z:{path}" for path in paths)]

    def ours(self, work, *paths):
        """The seconds that bench.exe needs for a piece of work."""
        return float(subprocess.check_output(self.command(work, *paths), stdin=subprocess.DEVNULL))

    def peak_mib(self, work, *paths):
        """Read from the living process: the figure for an ended one includes the memory of its parent."""
        command = self.command(work, *paths)
        with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE) as child:
            if not child.stdout.readline():
                raise RuntimeError(f"{work} failed")
            status = Path(f"/proc/{child.pid}/status").read_text()
        if "bench.exe" not in status:
            raise RuntimeError("Wine ran bench.exe in another process")
        return int(re.search(r"VmHWM:\s*(\d+) kB", status)[1]) / 1024


def seconds_of(*command, environment=None):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, env=environment)
    return time.perf_counter() - start


def side_by_side(measure, reference, limit, unit="s"):
    """Medians of alternating runs, after one run of each to fill the caches."""
    pairs = [(measure(), reference()) for _ in range(RUNS + 1)][1:]
    return Figure(*map(statistics.median, zip(*pairs)), unit, limit)


def random_file(bench):
    file = bench.scratch / "random"
    file.write_bytes(os.urandom(453 * MIB))
    return file


def hashing(bench):
    file = random_file(bench)
    return side_by_side(lambda: bench.ours("hash", file),
                        lambda: seconds_of("openssl", "dgst", "-sha256", file), limit=1.25)


def processor_flags():
    return set(re.search(r"^flags\s*:(.*)$", Path("/proc/cpuinfo").read_text(), re.MULTILINE)[1].split())


def hashing_without_extensions(bench):
    if not {"avx2", "bmi1", "bmi2"} <= processor_flags():
        raise Skipped("this processor has no AVX2 or BMI2")
    file = random_file(bench)
    # OpenSSL takes its view of the processor from this variable. After the colon comes a mask over the EBX
    # of cpuid leaf 7, whose bit 29 stands for the SHA extensions.
    without_extensions = {**os.environ, "OPENSSL_ia32cap": ":~0x20000000"}
    return side_by_side(lambda: bench.ours("hash-without-extensions", file),
                        lambda: seconds_of("openssl", "dgst", "-sha256", file, environment=without_extensions),
                        limit=1.25)


def link_sample_as_stored_copy(bench):
    disc = bench.build / "sample" / "disc"
    (bench.scratch / "data").mkdir()
    (bench.scratch / "data" / "original").symlink_to(disc)
    return disc


def full_check(bench):
    disc = link_sample_as_stored_copy(bench)
    return side_by_side(lambda: bench.ours("full-check", bench.scratch),
                        lambda: seconds_of("openssl", "dgst", "-sha256", *disc.iterdir()), limit=1.25)


def importing(bench):
    sample = bench.build / "sample"
    target = bench.scratch / "target"

    def empty_target():
        shutil.rmtree(target, ignore_errors=True)
        target.mkdir()

    def ours():
        empty_target()
        return bench.ours("import", sample / "Brimholt.iso", target)

    def copy_and_hash(file):
        copy = target / file.name
        return (seconds_of("dd", f"if={file}", f"of={copy}", "bs=1M", "conv=fsync", "status=none")
                + seconds_of("openssl", "dgst", "-sha256", copy))

    def by_hand():
        empty_target()
        return sum(map(copy_and_hash, (sample / "disc").iterdir()))

    return side_by_side(ours, by_hand, limit=1.25)


def memory_above_idle(bench, work, *paths):
    return Figure(bench.peak_mib(work, *paths) - bench.peak_mib("idle"), 16, "MiB", limit=1)


def import_memory(bench):
    return memory_above_idle(bench, "import", bench.build / "sample" / "Brimholt.iso", bench.scratch)


def full_check_memory(bench):
    link_sample_as_stored_copy(bench)
    return memory_above_idle(bench, "full-check", bench.scratch)


def write_version(folder, file_count):
    folder.mkdir()
    files = []
    for path in ["zorvane-racing.exe", *(f"file-{number}" for number in range(1, file_count))]:
        content = os.urandom(1024)
        (folder / path).write_bytes(content)
        files.append({"path": path, "size": len(content), "sha256": hashlib.sha256(content).hexdigest(),
                      "executable": True})
    manifest = {"format": 1, "component": "game", "version": "1.0.0", "target": "windows-x86_64",
                "files": files}
    (folder / "manifest.json").write_text(json.dumps(manifest))


def checking_many_files(bench):
    def milliseconds_per_file(file_count):
        folder = bench.scratch / str(file_count)
        write_version(folder, file_count)
        return lambda: bench.ours("check-version", folder) * 1000 / file_count

    return side_by_side(milliseconds_per_file(4096), milliseconds_per_file(512), limit=1.25, unit="ms")


@contextlib.contextmanager
def player_with_open_launcher():
    with fresh_machine("bench") as machine:
        player = Player(machine)
        player.install()
        yield player


@contextlib.contextmanager
def player_about_to_start():
    """Yields the player and the launcher's program. No trace is written: a player's launcher writes none."""
    with player_with_open_launcher() as player:
        player.close_launcher()
        del player.machine.environment["ZVR_UI_TRACE"]
        yield player, next(player.installation.glob("launcher/*/zorvane-racing-launcher.exe"))


def seconds_until_ready(machine, program):
    status = machine.home / "bench.signal"
    status.write_bytes(b"")
    start = time.perf_counter()
    process = machine.start(program, "--ready-signal", machine.windows_path(status))
    while b"ready" not in status.read_bytes():
        if process.poll():
            raise RuntimeError(f"{program.name} failed")
        time.sleep(0.002)
    seconds = time.perf_counter() - start
    machine.kill_programs()
    return seconds


def seconds_through_entry_program(player):
    """To that program's end, which comes after it has seen the launcher's "ready"."""
    start = time.perf_counter()
    expect_equal(player.machine.start(player.entry_program).wait(), 0)
    seconds = time.perf_counter() - start
    player.machine.kill_programs()
    return seconds


def launcher_start(bench):
    with player_about_to_start() as (player, launcher):
        return side_by_side(lambda: seconds_until_ready(player.machine, launcher),
                            lambda: seconds_until_ready(player.machine, bench.build / "bench" / "bare_window.exe"),
                            limit=1.25)


def entry_start(_):
    with player_about_to_start() as (player, launcher):
        return side_by_side(lambda: seconds_through_entry_program(player),
                            lambda: seconds_until_ready(player.machine, launcher), limit=1.15)


def processor_seconds(pid):
    """Of all its threads, in user and in kernel mode."""
    fields = Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def hidden_launcher(_):
    with player_with_open_launcher() as player:
        player.start_game()
        [pid] = (pid for pid, path in player.machine.programs().items() if path.endswith("launcher.exe"))
        before = processor_seconds(pid)
        time.sleep(HIDDEN_SECONDS)
        return Figure(processor_seconds(pid) - before, HIDDEN_SECONDS, "s", limit=0.01)


def setup_program_size(bench):
    release = TrialRelease(bench.build)
    release.build()
    return Figure(release.setup_bytes_without_the_game() / MIB, 8, "MiB", limit=1)


ROWS = {
    "hash 453 MiB / openssl": hashing,
    "hash 453 MiB without SHA extensions": hashing_without_extensions,
    "full check of the sample / openssl": full_check,
    "import the sample image / dd and openssl": importing,
    "import, memory above idle / allowance": import_memory,
    "full check, memory above idle / allowance": full_check_memory,
    "check a version, each of 4,096 files / of 512": checking_many_files,
    "launcher to ready / bare SDL window": launcher_start,
    "start through the entry program / directly": entry_start,
    "hidden launcher, processor time / clock time": hidden_launcher,
    "release setup program without the game / allowed": setup_program_size,
}


def main(build, *words):
    build = Path(build).resolve()
    over = 0
    for name, row in ROWS.items():
        if words and not any(word in name for word in words):
            continue
        with tempfile.TemporaryDirectory(dir=build) as scratch:
            try:
                figure = row(Bench(build, Path(scratch)))
            except Skipped as reason:
                print(f"{name:52} skipped: {reason}", flush=True)
                continue
        ratio = figure.measured / figure.reference
        over += ratio > figure.limit
        print(f"{name:52} {figure.measured:8.3f} / {figure.reference:8.3f} {figure.unit:4}"
              f" ratio {ratio:6.3f}  limit {figure.limit:4.2f}  {'OVER' if ratio > figure.limit else 'ok'}",
              flush=True)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
