"""Bytes that look random, so that nothing can compress them or skip them, and are the same on every run."""

import hashlib

PIECE_BYTES = 1 << 20


def noise(seed, size):
    """Yields `size` bytes in pieces. SHAKE is a standard; the `random` module may change between Pythons."""
    for start in range(0, size, PIECE_BYTES):
        yield hashlib.shake_128(f"{seed} {start}".encode()).digest(min(PIECE_BYTES, size - start))
