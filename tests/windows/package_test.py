#!/usr/bin/env python3
"""The Windows packages, made by cpack from this build and used under Wine as a user would: the
installer run silently, the program started from its Start-menu shortcut's folder, closed, and
uninstalled silently through the command the list of installed programs holds; the portable zip
unpacked and the program started from its folder. Each test has a Wine prefix of its own, a copy
of the build's, thrown away after it; run on a virtual desktop (with-virtual-desktop.sh).

Usage: package_test.py InstallerTest|PortableZipTest, with in the environment:
    QUORVEL_CPACK, QUORVEL_CPACK_CONFIG  cpack and this build's CPackConfig.cmake
    QUORVEL_VERSION, QUORVEL_VENDOR      what the packages must say of the program
    QUORVEL_PICTURES                     the folder of the three pictures (res/)
    QUORVEL_WINE, QUORVEL_WINE_PREFIX    wine and the build's prefix, copied for each test
"""

import os
import pathlib
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

CPACK = os.environ["QUORVEL_CPACK"]
CPACK_CONFIG = os.environ["QUORVEL_CPACK_CONFIG"]
VERSION = os.environ["QUORVEL_VERSION"]
VENDOR = os.environ["QUORVEL_VENDOR"]
PICTURES = pathlib.Path(os.environ["QUORVEL_PICTURES"])
WINE = os.environ["QUORVEL_WINE"]
WINE_PREFIX = pathlib.Path(os.environ["QUORVEL_WINE_PREFIX"])

PICTURE_FILES = ("initial.gif", "lockanim.gif", "unlocked.gif")
PROGRAM_FILES = ("quorvel.exe", *PICTURE_FILES)
TITLE = "Hestrak"
SETTINGS_FILE = "quorvel.ini"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
# Wine's start of a program, a silent install, a window coming up: generous on a loaded machine.
DEADLINE = 180.0
POLL_INTERVAL = 0.5


def wait_until(condition, what, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(POLL_INTERVAL)
    raise AssertionError(f"gave up after {deadline:.0f} s waiting for {what}")


def files_under(folder):
    """Every file below `folder`, as paths relative to it."""
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*") if path.is_file())


def pe_machine(path):
    """The machine a Windows program is made for, from its PE header (0x8664: x86-64)."""
    data = path.read_bytes()
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[:2] != b"MZ" or data[header:header + 4] != b"PE\0\0":
        raise AssertionError(f"{path} is not a Windows program")
    return struct.unpack_from("<H", data, header + 4)[0]


def shell_link(path):
    """The target and the working folder of a shell link (.lnk) as its binary format
    (MS-SHLLINK) records them: the local path of its LinkInfo and its WORKING_DIR string."""
    data = path.read_bytes()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise AssertionError(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    offset = 0x4C
    target = None
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    if flags & 0x2:  # HasLinkInfo
        info = data[offset:offset + struct.unpack_from("<I", data, offset)[0]]
        info_flags, _, base_offset, _, suffix_offset = struct.unpack_from("<IIIII", info, 8)
        if info_flags & 0x1:  # VolumeIDAndLocalBasePath
            base = info[base_offset:info.index(b"\0", base_offset)]
            suffix = info[suffix_offset:info.index(b"\0", suffix_offset)]
            target = (base + suffix).decode("mbcs" if os.name == "nt" else "latin-1")
        offset += len(info)
    strings = {}
    wide = bool(flags & 0x80)  # IsUnicode
    for name, bit in (("name", 0x4), ("relative", 0x8), ("working", 0x10), ("arguments", 0x20),
                      ("icon", 0x40)):
        if flags & bit:
            count = struct.unpack_from("<H", data, offset)[0]
            size = count * 2 if wide else count
            raw = data[offset + 2:offset + 2 + size]
            # Wine counts the string's terminating null too.
            strings[name] = raw.decode("utf-16-le" if wide else "latin-1").rstrip("\0")
            offset += 2 + size
    return target, strings.get("working")


class WindowsPackageTest(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-package-"))
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        prefix = self.work / "wine-prefix"
        shutil.copytree(WINE_PREFIX, prefix, symlinks=True)
        self.drive_c = prefix / "drive_c"
        self.env = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEARCH="win64",
                        # No .NET or Gecko offers; no menu entries of the host's made from the
                        # shortcuts the installer makes.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.addCleanup(self.stop_wine)

    def stop_wine(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)

    def wine(self, *arguments, check=True, cwd=None):
        result = subprocess.run([WINE, *arguments], env=self.env, capture_output=True, cwd=cwd,
                                timeout=DEADLINE)
        if check and result.returncode != 0:
            raise AssertionError(f"wine {' '.join(arguments)} failed with {result.returncode}: "
                                 f"{result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def unix_path(self, windows_path):
        return pathlib.Path(self.wine("winepath", "-u", windows_path).strip())

    def package(self, generator, extension):
        """The package cpack makes with `generator`, checked to bear the name users look for."""
        output = self.work / "packages"
        subprocess.run([CPACK, "-G", generator, "--config", CPACK_CONFIG, "-B", str(output)],
                       check=True, capture_output=True, timeout=DEADLINE)
        made = sorted(output.glob(f"*.{extension}"))
        self.assertEqual([path.name for path in made], [f"quorvel-{VERSION}-win64.{extension}"])
        return made[0]

    def assert_program_folder(self, folder):
        """The program, built for 64-bit Windows, and its three pictures as they are in res/."""
        self.assertEqual(pe_machine(folder / "quorvel.exe"), 0x8664)
        for picture in PICTURE_FILES:
            self.assertEqual((folder / picture).read_bytes(), (PICTURES / picture).read_bytes(),
                             picture)

    def run_indicator(self, program, folder):
        """Starts `program` (a Windows path) in `folder` (a Unix path) on the desktop, sees its
        window, closes it as the system does (WM_CLOSE), checks that it found the waiting picture
        in that folder and gives the settings file it names in its trace."""
        trace_path = self.work / "trace.txt"
        with open(trace_path, "wb") as trace:
            process = subprocess.Popen([WINE, program], cwd=folder, stdout=subprocess.DEVNULL,
                                       stderr=trace, env=dict(self.env, QUORVEL_TRACE="1"))
        try:
            windows = wait_until(lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                capture_output=True, text=True).stdout.split(), f"the window '{TITLE}'")
            self.assertEqual(len(windows), 1)
            # taskkill without /F posts WM_CLOSE to the program's windows.
            self.wine("taskkill", "/im", "quorvel.exe")
            self.assertEqual(process.wait(timeout=DEADLINE), 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        # The C run-time library keeps what goes to a file until the program ends. Each trace line
        # starts with where in the source it was written: "FILE(LINE): ".
        trace = trace_path.read_text(errors="replace")
        self.assertRegex(trace, r"\): Picture: initial\.gif loaded")
        named = re.findall(rf"(?im)\(\d+\): (.*{re.escape(SETTINGS_FILE)})\s*$", trace)
        self.assertEqual(len(named), 1, trace)
        return named[0]

    def settings_files(self, folder):
        return [path for path in folder.rglob("*") if path.name.lower() == SETTINGS_FILE]


class InstallerTest(WindowsPackageTest):
    def reg_query(self, key, check=True):
        """The values of a registry key, {name: (type, data)}, through Wine's reg."""
        answer = self.wine("reg", "query", key, check=check)
        return {name: (kind, data.strip()) for name, kind, data in
                re.findall(r"^\s+(\S.*?)\s+(REG_\w+)\s+(.*)$", answer, re.M)}

    def key_exists(self, key):
        result = subprocess.run([WINE, "reg", "query", key], env=self.env, capture_output=True,
                                timeout=DEADLINE)
        return result.returncode == 0

    def registry_lines_naming_quorvel(self):
        """Every key and value of the prefix's registry files that names the program; the server
        writes them out as it stops."""
        self.stop_wine()
        subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=DEADLINE)
        found = set()
        for hive in ("system.reg", "user.reg", "userdef.reg"):
            path = pathlib.Path(self.env["WINEPREFIX"]) / hive
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                if "quorvel" in line.lower():
                    # A key's line ends with the time it was written.
                    found.add(re.sub(r"\]\s+\d+.*$", "]", line))
        return found

    def test_silent_install_shortcut_run_and_silent_uninstall(self):
        installer = self.package("NSIS", "exe")
        registry_before = self.registry_lines_naming_quorvel()

        self.wine(str(installer), "/S")
        folder = self.unix_path(r"C:\Program Files\Quorvel")
        self.assertEqual(files_under(folder), sorted([*PROGRAM_FILES, "Uninstall.exe"]))
        self.assert_program_folder(folder)

        # The Start-menu entry: a shortcut to the program whose working folder holds the pictures.
        links = list(self.drive_c.glob("**/Start Menu/Programs/Quorvel/Quorvel.lnk"))
        self.assertEqual(len(links), 1, links)
        target, working = shell_link(links[0])
        self.assertEqual(target.lower(), r"c:\program files\quorvel\quorvel.exe")
        self.assertEqual(self.unix_path(working), folder)

        # The entry in the list of installed programs.
        entry = self.reg_query(UNINSTALL_KEY)
        self.assertEqual(entry["DisplayName"], ("REG_SZ", "Quorvel"))
        self.assertEqual(entry["Publisher"], ("REG_SZ", VENDOR))
        self.assertEqual(entry["DisplayVersion"], ("REG_SZ", VERSION))
        self.assertEqual(self.unix_path(entry["DisplayIcon"][1]), folder / "quorvel.exe")
        self.assertEqual(entry["UninstallString"][0], "REG_SZ")
        uninstaller = entry["UninstallString"][1]
        self.assertEqual(self.unix_path(uninstaller.strip('"')), folder / "Uninstall.exe")
        kind, size = entry["EstimatedSize"]
        self.assertEqual(kind, "REG_DWORD")
        installed = sum((folder / name).stat().st_size for name in files_under(folder))
        # In KiB: each file's size rounded on its own.
        self.assertLessEqual(abs(int(size, 16) - installed / 1024), len(files_under(folder)))

        # Started as the shortcut starts it.
        settings_named = self.run_indicator(target, self.unix_path(working))
        # An installed copy keeps its settings in the user's application data folder, never in
        # Program Files (even where, as under Wine, the user may write there): one file, the one
        # it named, holding the window's place.
        appdata = self.unix_path(self.wine("cmd", "/c", "echo %APPDATA%").strip())
        self.assertEqual(self.settings_files(folder), [])
        written = self.settings_files(appdata)
        self.assertEqual(len(written), 1, written)
        self.assertEqual(self.unix_path(settings_named.strip()), written[0])
        self.assertRegex(written[0].read_text(), r"(?m)^position=\d+(,\d+){5}\s*$")
        user_settings = written[0]

        # Uninstalled as the list of installed programs does it, silently. The uninstaller runs
        # from a copy of itself in the temporary folder, so that it can remove its own file: the
        # command ends as it starts the copy, and its exit status is not the uninstall's (NSIS
        # says so), so what it leaves is what is judged.
        self.wine(uninstaller.strip('"'), "/S", check=False)
        wait_until(lambda: not folder.exists(), "the uninstaller to remove the program's folder")
        self.assertFalse(self.key_exists(UNINSTALL_KEY))
        self.assertFalse(self.key_exists(rf"HKLM\Software\{VENDOR}"))
        self.assertEqual(list(self.drive_c.glob("**/Start Menu/Programs/Quorvel*")), [])
        # Nothing of the program is left under Program Files, its settings included; the user's
        # own settings stay.
        self.assertEqual(list((folder.parent).glob("[Qq]uorvel*")), [])
        self.assertTrue(user_settings.exists())
        self.assertEqual(self.registry_lines_naming_quorvel(), registry_before)


class PortableZipTest(WindowsPackageTest):
    def test_the_unpacked_program_runs_from_its_folder(self):
        archive = self.package("ZIP", "zip")
        unpacked = self.work / "unpacked"
        subprocess.run(["unzip", "-q", str(archive), "-d", str(unpacked)], check=True)
        top = f"quorvel-{VERSION}-win64"
        self.assertEqual(files_under(unpacked), [f"{top}/{name}" for name in sorted(PROGRAM_FILES)])
        folder = unpacked / top
        self.assert_program_folder(folder)

        windows_folder = self.wine("winepath", "-w", str(folder)).strip()
        settings_named = self.run_indicator(rf"{windows_folder}\quorvel.exe", folder)
        # A copy the user unpacked writes its settings beside itself.
        self.assertEqual(self.unix_path(settings_named.strip()), folder / "Quorvel.ini")
        self.assertRegex((folder / "Quorvel.ini").read_text(), r"(?m)^position=\d+(,\d+){5}\s*$")


if __name__ == "__main__":
    unittest.main()
