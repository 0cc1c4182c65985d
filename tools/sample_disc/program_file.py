"""The sample's Brimholt.exe: a PE32 program that ends at once and carries the game's tables and fonts."""

import struct
from collections import namedtuple

import game_tables
from noise import noise

FILE_BYTES = 512_000
IMAGE_BASE = 0x400000
PAGE = 0x1000

Section = namedtuple("Section", "name virtual_size address raw_size offset flags")

# Code and data lie at the same offsets in memory as in the file, as the meshes' addresses require. The data
# is longer in memory, which shifts the resources: a reader that takes an address for an offset misses them.
CODE = Section(b".text", 0x5F000, 0x1000, 0x5F000, 0x1000, 0x60000020)
DATA = Section(b".data", 0x30000, 0x60000, 0x10000, 0x60000, 0xC0000040)
RESOURCES = Section(b".rsrc", 0xD000, 0x90000, 0xD000, 0x70000, 0x40000040)

RETURN_ZERO = bytes([0x31, 0xC0, 0xC3])  # xor eax, eax; ret
GERMAN = 1031
HIGH_BIT = 0x80000000  # In a resource directory: the entry has a name, or leads to another directory.


def optional_header(resource_bytes):
    pe32, windows_gui, system_version = 0x10B, 2, (4, 0)
    data_bytes = DATA.raw_size + RESOURCES.raw_size
    image_bytes = RESOURCES.address + RESOURCES.virtual_size
    directories = [(RESOURCES.address, resource_bytes) if n == 2 else (0, 0) for n in range(16)]
    return b"".join([
        struct.pack("<H2x2I4x", pe32, CODE.raw_size, data_bytes),
        struct.pack("<3I", CODE.address, CODE.address, DATA.address),  # Entry point, code, data.
        struct.pack("<3I", IMAGE_BASE, PAGE, PAGE),  # Aligned alike in memory and in the file.
        struct.pack("<2H4x2H4x", *system_version, *system_version),
        struct.pack("<2I4xH2x", image_bytes, CODE.offset, windows_gui),
        struct.pack("<4I4x", 256 * PAGE, PAGE, 256 * PAGE, PAGE),  # Stack and heap.
        struct.pack("<I", len(directories)),
        *(struct.pack("<2I", *directory) for directory in directories),
    ])


def headers(sections, resource_bytes):
    i386, fixed_32_bit_program, dos_header_bytes = 0x14C, 0x0103, 64
    optional = optional_header(resource_bytes)
    return b"".join([
        struct.pack("<2s58xI", b"MZ", dos_header_bytes),
        struct.pack("<4s2H12x2H", b"PE", i386, len(sections), len(optional), fixed_32_bit_program),
        optional,
        *(struct.pack("<8s4I12xI", *section) for section in sections),
    ])


def resource_table(resources):
    """The tree of the type GDATA with each of `resources` (name: bytes) in German.

    It is laid out from the leaves up, since a directory needs the offsets of what it leads to.
    """
    root_bytes = 24
    table = bytearray(root_bytes)

    def append(piece):
        offset = len(table)
        table.extend(piece + bytes(-len(piece) % 8))
        return offset

    def name(text):
        return HIGH_BIT | append(struct.pack("<H", len(text)) + text.encode("utf-16-le"))

    def directory(named=(), numbered=()):
        entries = b"".join(struct.pack("<2I", *entry) for entry in [*named, *numbered])
        return struct.pack("<12x2H", len(named), len(numbered)) + entries

    names = []
    for text, content in sorted(resources.items()):
        data_entry = append(struct.pack("<2I8x", RESOURCES.address + append(content), len(content)))
        names.append((name(text), HIGH_BIT | append(directory(numbered=[(GERMAN, data_entry)]))))
    table[:root_bytes] = directory(named=[(name("GDATA"), HIGH_BIT | append(directory(named=names)))])
    return bytes(table)


def pieces():
    resources = resource_table({f"QXSYSTEMFONT{size}": game_tables.font(size) for size in (8, 6)})
    contents = {
        0: headers([CODE, DATA, RESOURCES], len(resources)).ljust(CODE.offset, b"\0"),
        CODE.offset: RETURN_ZERO,
        **game_tables.tables_by_offset(),
        RESOURCES.offset: resources.ljust(RESOURCES.raw_size, b"\0"),
    }
    program = bytearray(b"".join(noise("program file", FILE_BYTES)))
    for offset, content in contents.items():
        program[offset:offset + len(content)] = content
    yield program
