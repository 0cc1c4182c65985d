"""Measures each figure beside its reference and fails when one is over its limit. Run by scripts/bench."""

import os
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

MIB = 1024 * 1024
RUNS = 7
WINE = Path(__file__).resolve().parent.parent / "scripts" / "wine"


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

    def ours(self, work, *paths):
        """The seconds that bench.exe needs for a piece of work."""
        command = [WINE, self.build / "bench" / "bench.exe", work, *(f"Z:{path}" for path in paths)]
        return float(subprocess.check_output(command))


def seconds_of(*command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def side_by_side(measure, reference, limit, unit="s"):
    """Medians of alternating runs, after one run of each to fill the caches."""
    pairs = [(measure(), reference()) for _ in range(RUNS + 1)][1:]
    return Figure(*map(statistics.median, zip(*pairs)), unit, limit)


def hashing(bench):
    file = bench.scratch / "random"
    file.write_bytes(os.urandom(453 * MIB))
    return side_by_side(lambda: bench.ours("hash", file),
                        lambda: seconds_of("openssl", "dgst", "-sha256", file), limit=1.25)


def full_check(bench):
    disc = bench.build / "sample" / "disc"
    (bench.scratch / "data").mkdir()
    (bench.scratch / "data" / "original").symlink_to(disc)
    return side_by_side(lambda: bench.ours("full-check", bench.scratch),
                        lambda: seconds_of("openssl", "dgst", "-sha256", *disc.iterdir()), limit=1.25)


ROWS = {
    "hash 453 MiB / openssl": hashing,
    "full check of the sample / openssl": full_check,
}


def main(build, *words):
    build = Path(build).resolve()
    over = 0
    for name, row in ROWS.items():
        if words and not any(word in name for word in words):
            continue
        with tempfile.TemporaryDirectory(dir=build) as scratch:
            figure = row(Bench(build, Path(scratch)))
        ratio = figure.measured / figure.reference
        over += ratio > figure.limit
        print(f"{name:52} {figure.measured:8.3f} / {figure.reference:8.3f} {figure.unit:4}"
              f" ratio {ratio:6.3f}  limit {figure.limit:4.2f}  {'OVER' if ratio > figure.limit else 'ok'}",
              flush=True)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
