"""The made-up fonts, tables, textures and meshes of the sample's program file.

Each value follows from its position by a short formula, so a test can tell a wrong offset or order. The
places and layouts are written out here on purpose: taken from the readers, they could share a mistake.
"""

import struct

UNREAD = 0xEE  # Fills every byte that no reader may look at.

TEXTURES_AT = 397_432
WEAPON_TABLES_AT = 409_676
SMOKE_TABLE_AT = 411_724
DRIVER_NAMES_AT = 450_088

# id, vertices, faces, file offset of the vertices, file offset of the faces
MESHES = [
    (5, 42, 47, 0x62354, 0x62450),
    (6, 48, 47, 0x62A98, 0x62BB8),
    (7, 52, 53, 0x63200, 0x63338),
    (8, 6, 7, 0x63A4C, 0x63A70),
    (9, 42, 39, 0x61D20, 0x61E1C),
]


def font(size):
    """Only the printable characters have pixels."""
    glyph_table_bytes = 256 * 20
    glyphs, pixels = b"", b""
    for code in range(256):
        width = size - 2 * (code % 2) if 0x20 <= code < 0x7F else 0
        glyphs += struct.pack("<5I", width, 1000 + code, size, 2000 + code, glyph_table_bytes + len(pixels))
        pixels += bytes((code + n) % 16 << 4 | (code + n + 1) % 16 for n in range(0, width * size, 2))
    return struct.pack("<2I8sI", 20, size, bytes([UNREAD] * 8), 4) + glyphs + pixels


def driver_names():
    """The mix of the two lengths makes the table come out at its 924 bytes."""
    table = b""
    for number in range(64):
        table += f"{'Test ' if number < 39 else ''}Driver {number:02}\0".encode()
        table += bytes([UNREAD] * (-len(table) % 4))
    return table


def texture(height_log2, mask):
    colours = [0xFF000000 | height_log2 << 16 | n for n in range(16)]
    pixels = bytes((n + n // 64 + height_log2) % 16 for n in range(64 << height_log2))
    return struct.pack("<20I", 6, height_log2, mask, 16, *colours) + pixels


def ramp(stride, size):
    return bytes((stride * n + n // 256) % 256 for n in range(size))


def vertex(mesh_id, number):
    return struct.pack("<3H", *(1000 * mesh_id + 3 * number + axis for axis in range(3)))


def face(mesh_id, number, vertex_count):
    """Triangles and quadrilaterals in turn."""
    corner_count = 3 + number % 2
    corners = [(number + n) % vertex_count if n < corner_count else 0xFFFF for n in range(4)]
    words = [mesh_id << 24 | number << 8 | n for n in range(4)]
    single_bytes = [64 + number, 128 + number, 192 + number, corner_count, mesh_id + number]
    return struct.pack("<4H4I5H", *corners, *words, *(UNREAD << 8 | value for value in single_bytes))


def tables_by_offset():
    tables = {
        TEXTURES_AT: texture(4, 4095) + texture(5, 8191),
        WEAPON_TABLES_AT: ramp(1, 1024) + ramp(3, 1024),
        SMOKE_TABLE_AT: ramp(7, 8192),
        DRIVER_NAMES_AT: driver_names(),
    }
    for mesh_id, vertex_count, face_count, vertices_at, faces_at in MESHES:
        tables[vertices_at] = b"".join(vertex(mesh_id, n) for n in range(vertex_count))
        tables[faces_at] = b"".join(face(mesh_id, n, vertex_count) for n in range(face_count))
    return tables
