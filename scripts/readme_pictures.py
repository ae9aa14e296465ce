#!/usr/bin/env python3
"""Makes README's pictures of the indicator: its window, title bar and all, in each of its three
states, as a desktop shows it. Runs the test copy of the indicator (it watches a TEST-NET
address) with a resolver of its own on loopback that first has no server (the waiting picture,
before the first probe), then answers (locked), then is gone again (unlocked); each picture is
taken once the window shows a frame of that state's animation.

    scripts/with-virtual-desktop.sh python3 scripts/readme_pictures.py BUILD_FOLDER OUTPUT_FOLDER
    scripts/with-virtual-desktop.sh python3 scripts/readme_pictures.py --windows BUILD_FOLDER \
        OUTPUT_FOLDER

BUILD_FOLDER is a build with the tests; the pictures are written to OUTPUT_FOLDER as
indicator-waiting.png, indicator-locked.png and indicator-unlocked.png. With --windows,
BUILD_FOLDER is a Windows build (cmake/mingw-w64-x86_64.cmake) whose test copy runs under Wine,
with the prefix BUILD_FOLDER/wine-prefix, and the pictures are windows-waiting.png,
windows-locked.png and windows-unlocked.png. Needs root (the resolver mounts its own
/etc/resolv.conf in a namespace and serves on port 53).
"""

import dataclasses
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from picture_frames import CONTROL_BACKGROUND, PictureFrames, Screenshot  # noqa: E402
from polling import wait_until  # noqa: E402
from resolver import TestResolver  # noqa: E402
import wine  # noqa: E402

PICTURES = ("initial.gif", "lockanim.gif", "unlocked.gif")
TITLE = "Hestrak"


def take(window, picture, output, scratch, background):
    """Once the window shows a frame of `picture` (over `background` where it is transparent),
    saves the window with its frame to `output`."""
    frames = PictureFrames(ROOT / "res" / picture, background)
    shot = scratch / "client.png"

    def shows_picture():
        subprocess.run(["import", "-window", window, shot], check=True, capture_output=True)
        return frames.find_in(Screenshot(shot))

    wait_until(shows_picture, f"the window to show {picture}")
    framed = subprocess.run(["import", "-frame", "-window", window, "png:-"], check=True,
                            capture_output=True).stdout
    # Without the time stamps, so that the same window gives the same file.
    subprocess.run(["convert", "png:-", "-strip", output], input=framed, check=True)
    print(output)


@dataclasses.dataclass(frozen=True)
class Platform:
    """Where a build keeps the test copy, how it is started, and the pictures' names."""
    test_copy: str
    launcher: tuple
    prefix: str
    env: dict
    # The control's face colour, where the pictures are transparent.
    background: bytes


def linux(build):
    return Platform(test_copy="tests/e2e/quorvel_test_reference", launcher=(), prefix="indicator",
                    env={"NO_AT_BRIDGE": "1"}, background=CONTROL_BACKGROUND)


def windows(build):
    env = wine.environment(build.resolve() / "wine-prefix")
    wine.prepare(dict(os.environ, **env))
    return Platform(test_copy="app/quorvel_test_reference.exe", launcher=("wine",),
                    prefix="windows", env=env, background=wine.button_face(dict(os.environ, **env)))


def main(build, output, platform):
    output.mkdir(parents=True, exist_ok=True)
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-readme-"))
    # The pictures in the current folder, where the indicator looks them up; the executable
    # apart, so that its settings file lands in the scratch folder.
    current = scratch / "run"
    current.mkdir()
    for picture in PICTURES:
        shutil.copy2(ROOT / "res" / picture, current)
    executable = scratch / pathlib.Path(platform.test_copy).name.replace("_test_reference", "")
    shutil.copy2(build / platform.test_copy, executable)
    # The toolkit's defaults, not the settings of whoever runs this.
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(("GTK_", "GDK_"))}
    env.update(XDG_CONFIG_HOME=str(scratch / "config"), **platform.env)

    with TestResolver() as resolver:
        indicator = subprocess.Popen([*resolver.launcher(), *platform.launcher, executable],
                                     cwd=current, env=env, stdin=subprocess.DEVNULL)
        try:
            window = wait_until(
                lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                        f"^{TITLE}$"], capture_output=True,
                                       text=True).stdout.split(), "the window")[0]
            take(window, "initial.gif", output / f"{platform.prefix}-waiting.png", scratch,
                 platform.background)
            resolver.answer()
            take(window, "lockanim.gif", output / f"{platform.prefix}-locked.png", scratch,
                 platform.background)
            resolver.stop()
            take(window, "unlocked.gif", output / f"{platform.prefix}-unlocked.png", scratch,
                 platform.background)
        finally:
            indicator.kill()
            indicator.wait()
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    make_platform = linux
    if arguments[:1] == ["--windows"]:
        arguments, make_platform = arguments[1:], windows
    if len(arguments) != 2:
        raise SystemExit(__doc__)
    build_folder = pathlib.Path(arguments[0])
    main(build_folder, pathlib.Path(arguments[1]), make_platform(build_folder))
