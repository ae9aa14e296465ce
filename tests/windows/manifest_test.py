#!/usr/bin/env python3
"""What each Windows program declares to the system in its application manifest: the manifest
resource (type RT_MANIFEST, id 1) read straight from the PE file, by a reader of its own rather
than by the tools that put it there, and its XML read as the loader reads it.

Usage: manifest_test.py PROGRAM.exe...
"""

import struct
import sys
import unittest
import xml.etree.ElementTree as ElementTree

RT_MANIFEST = 24
APPLICATION_MANIFEST_ID = 1
RESOURCE_DIRECTORY_INDEX = 2

ASSEMBLY = "urn:schemas-microsoft-com:asm.v1"
ASSEMBLY_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SETTINGS_2019 = "http://schemas.microsoft.com/SMI/2019/WindowsSettings"

# Windows 7, 8, 8.1, and 10 and 11 (one id for both), as the system documents them.
SUPPORTED_SYSTEMS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


class PortableExecutable:
    """The sections and resources of a PE file."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no DOS header")
        header = struct.unpack_from("<I", data, 0x3C)[0]
        if data[header:header + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, header + 4)
        optional = header + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        # The data directories follow the optional header's fixed part: 96 bytes in PE32, 112 in
        # PE32+.
        directories = optional + {0x10B: 96, 0x20B: 112}[magic]
        self.resources_rva = struct.unpack_from("<I", data, directories + 8 *
                                                RESOURCE_DIRECTORY_INDEX)[0]
        self.sections = []
        table = optional + optional_size
        for index in range(sections):
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from(
                "<8xIIII", data, table + 40 * index)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} is in no section")

    def entries(self, directory_rva):
        """The (id or name, is a directory, address) entries of a resource directory."""
        base = self.offset(self.resources_rva)
        at = base + directory_rva
        named, numbered = struct.unpack_from("<12xHH", self.data, at)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * index)
            yield (name if not name & 0x80000000 else None,
                   bool(target & 0x80000000), target & 0x7FFFFFFF)

    def resource(self, type_id, resource_id):
        """The bytes of the first language of resource `resource_id` of type `type_id`."""
        if self.resources_rva == 0:
            return None
        level = 0
        for wanted in (type_id, resource_id, None):
            for name, is_directory, target in self.entries(level):
                if wanted is None or name == wanted:
                    level = target
                    break
            else:
                return None
        entry = self.offset(self.resources_rva) + level
        data_rva, size = struct.unpack_from("<II", self.data, entry)
        start = self.offset(data_rva)
        return self.data[start:start + size]


def manifest_of(path):
    with open(path, "rb") as program:
        return PortableExecutable(program.read()).resource(RT_MANIFEST, APPLICATION_MANIFEST_ID)


def text_of(root, namespace, tag):
    found = root.find(f".//{{{namespace}}}{tag}")
    return found.text.strip() if found is not None and found.text else None


class ManifestTest(unittest.TestCase):
    programs = []

    def test_each_program_declares_itself(self):
        self.assertTrue(self.programs, "no program given")
        for program in self.programs:
            with self.subTest(program=program):
                manifest = manifest_of(program)
                self.assertIsNotNone(manifest, "no RT_MANIFEST resource with id 1")
                root = ElementTree.fromstring(manifest)
                self.assertEqual(root.tag, f"{{{ASSEMBLY}}}assembly")
                self.assertEqual(text_of(root, SETTINGS_2019, "activeCodePage"), "UTF-8")
                self.assertEqual(text_of(root, SETTINGS_2016, "dpiAwareness"), "PerMonitorV2")
                self.assertEqual(text_of(root, SETTINGS_2005, "dpiAware"), "true/pm")
                # The settings belong to the application element of the v3 schema.
                settings = root.find(f"{{{ASSEMBLY_V3}}}application/"
                                     f"{{{ASSEMBLY_V3}}}windowsSettings")
                self.assertIsNotNone(settings)

                dependencies = [identity.attrib for identity in root.findall(
                    f"{{{ASSEMBLY}}}dependency/{{{ASSEMBLY}}}dependentAssembly/"
                    f"{{{ASSEMBLY}}}assemblyIdentity")]
                self.assertIn({"type": "win32", "name": "Microsoft.Windows.Common-Controls",
                               "version": "6.0.0.0", "processorArchitecture": "*",
                               "publicKeyToken": "6595b64144ccf1df", "language": "*"},
                              dependencies)

                systems = {system.get("Id") for system in root.findall(
                    f"{{{COMPATIBILITY}}}compatibility/{{{COMPATIBILITY}}}application/"
                    f"{{{COMPATIBILITY}}}supportedOS")}
                self.assertEqual(systems, SUPPORTED_SYSTEMS)


if __name__ == "__main__":
    ManifestTest.programs = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
