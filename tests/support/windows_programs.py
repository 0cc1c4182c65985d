"""What a program that goes to players must be, judged from its file alone."""

import re
import subprocess
import unittest

# Those that every Windows from 8.1 on has.
WINDOWS_DLLS = {f"{name}.dll" for name in (
    "advapi32", "bcrypt", "crypt32", "gdi32", "imm32", "iphlpapi", "kernel32", "msvcrt", "ole32", "oleaut32",
    "secur32", "setupapi", "shell32", "user32", "version", "winmm", "ws2_32")}
RESOURCE_TYPES = {"icon": 14, "version information": 16, "manifest": 24}
BUNDLE_SIGNATURE = b"\x8dZVR-SETUP-1\r\n\x1a\n"


def headers_of(program):
    return subprocess.check_output(["x86_64-w64-mingw32-objdump", "-f", "-p", program], text=True)


class ProgramChecks(unittest.TestCase):
    def assert_fit_for_players(self, program):
        headers = headers_of(program)
        self.assertIn("file format pei-x86-64", headers)
        self.assertIn("(Windows GUI)", headers)

        imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
        self.assertIn("kernel32.dll", imports)
        self.assertEqual(imports - WINDOWS_DLLS, set())

        resources = {int(number, 16) for number in re.findall(r"^\w+   Entry: ID: (\w+),", headers, re.MULTILINE)}
        for name, number in RESOURCE_TYPES.items():
            self.assertIn(number, resources, f"no {name}")

    def assert_free_of_the_bundle_signature(self, program):
        """Anywhere in the file, because what stands near its end differs from build to build."""
        self.assertEqual(program.read_bytes().find(BUNDLE_SIGNATURE), -1)
