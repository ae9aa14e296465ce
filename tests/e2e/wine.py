"""The Windows programs under Wine, for the end-to-end tests and the scripts that drive them: the
environment of a prefix (one, kept in the Windows build folder), and what its settings say.
"""

import re
import subprocess

# Making a new prefix takes a minute or more on a loaded machine.
PREFIX_DEADLINE = 600.0


def environment(prefix):
    """Wine in `prefix`, quiet, and without the offers to install its .NET and HTML engines."""
    return {"WINEPREFIX": str(prefix), "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def prepare(env):
    """Makes or updates the prefix, so that no program waits for that on its first start."""
    subprocess.run(["wine", "wineboot", "--init"], env=env, check=True, capture_output=True,
                   timeout=PREFIX_DEADLINE)


def button_face(env):
    """The face colour of controls (where a picture is transparent) as RGB bytes, as the prefix's
    settings have it."""
    answer = subprocess.run(["wine", "reg", "query", r"HKCU\Control Panel\Colors", "/v",
                             "ButtonFace"], env=env, check=True, capture_output=True, text=True,
                            timeout=PREFIX_DEADLINE).stdout
    red, green, blue = re.search(r"ButtonFace\s+REG_SZ\s+(\d+) (\d+) (\d+)", answer).groups()
    return bytes((int(red), int(green), int(blue)))
