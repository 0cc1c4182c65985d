"""The sample's quorbin.dat: a resource index, then noise."""

import struct

from noise import noise

FILE_BYTES = 475_009_693
RESOURCE_COUNT = 425
INDEX_BYTES = RESOURCE_COUNT * 8


def resource_index():
    """Ever larger resources, one after another, of which the last ends with the file."""
    payload = FILE_BYTES - INDEX_BYTES
    edges = [INDEX_BYTES + payload * n**2 // RESOURCE_COUNT**2 for n in range(RESOURCE_COUNT + 1)]
    return b"".join(struct.pack("<2I", start, end - start) for start, end in zip(edges, edges[1:]))


def pieces():
    yield resource_index()
    yield from noise("data file", FILE_BYTES - INDEX_BYTES)
