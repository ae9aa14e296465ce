"""What a GIF picture looks like when it is shown, worked out apart from the indicator: ImageMagick
composes each frame of the file (its disposals applied, as `convert -coalesce` does), and the
parts left transparent take the colour of the control's background. A screenshot is then searched
for one of these frames, pixel for pixel.

    frames = PictureFrames(path_of_gif)
    frames.find_in(Screenshot(path_of_png))   # the frame shown and where, or None
"""

import dataclasses
import pathlib
import subprocess

# The control's background where the picture is transparent: the desktop's face colour.
CONTROL_BACKGROUND = bytes((240, 240, 240))
DEADLINE = 60.0


def _magick(*command):
    return subprocess.run([str(part) for part in command], capture_output=True, check=True,
                          timeout=DEADLINE).stdout


class Screenshot:
    """The pixels of a picture file, as rows of RGB bytes."""

    def __init__(self, path):
        self.path = pathlib.Path(path)
        width, height = _magick("identify", "-format", "%w %h\n", self.path).split()[:2]
        self.width, self.height = int(width), int(height)
        pixels = _magick("convert", self.path, "-depth", "8", "rgb:-")
        stride = 3 * self.width
        self.rows = [pixels[y * stride:(y + 1) * stride] for y in range(self.height)]


@dataclasses.dataclass(frozen=True)
class FoundFrame:
    index: int
    x: int
    y: int


class PictureFrames:
    """The composed frames of a GIF file, each as rows of RGB bytes."""

    def __init__(self, path, background=CONTROL_BACKGROUND):
        self.path = pathlib.Path(path)
        # The logical screen of the file: every composed frame has its size.
        sizes = _magick("identify", "-format", "%W %H\n", self.path).split()
        self.width, self.height = int(sizes[0]), int(sizes[1])
        pixels = _magick("convert", self.path, "-coalesce", "-depth", "8", "rgba:-")
        frame_bytes = 4 * self.width * self.height
        if len(pixels) == 0 or len(pixels) % frame_bytes != 0:
            raise AssertionError(f"{self.path}: ImageMagick gave {len(pixels)} bytes, not whole "
                                 f"frames of {self.width} x {self.height}")
        self.frames = [self._opaque_rows(pixels[at:at + frame_bytes], background)
                       for at in range(0, len(pixels), frame_bytes)]

    def _opaque_rows(self, rgba, background):
        rgb = bytearray()
        for at in range(0, len(rgba), 4):
            rgb += rgba[at:at + 3] if rgba[at + 3] == 255 else background
        stride = 3 * self.width
        return [bytes(rgb[y * stride:(y + 1) * stride]) for y in range(self.height)]

    def distinct(self):
        """How many of the frames differ from one another."""
        return len({tuple(frame) for frame in self.frames})

    def find_in(self, shot):
        """The first frame that `shot` shows whole, and where its top left corner lies; None when
        it shows none of them."""
        row_bytes = 3 * self.width
        for y in range(shot.height - self.height + 1):
            for x in range(shot.width - self.width + 1):
                start = 3 * x
                for index, frame in enumerate(self.frames):
                    if all(shot.rows[y + row][start:start + row_bytes] == frame[row]
                           for row in range(self.height)):
                        return FoundFrame(index, x, y)
        return None
