"""Small GIF files that ask a decoder for far more memory than their size suggests, built byte by
byte. Each function returns the file's bytes."""

import struct

TRAILER = b"\x3b"


def word(value):
    return struct.pack("<H", value)


def head(width, height, table_exponent=0):
    """Header and logical screen descriptor with a global table of 2^(n+1) grey entries."""
    entries = 2 << table_exponent
    packed = 0x80 | table_exponent  # global table flag, size exponent
    table = b"".join(bytes([i * 255 // (entries - 1)] * 3) for i in range(entries))
    return b"GIF89a" + word(width) + word(height) + bytes([packed, 0, 0]) + table


def image_descriptor(left, top, width, height, packed=0):
    return b"\x2c" + word(left) + word(top) + word(width) + word(height) + bytes([packed])


def sub_blocks(data):
    """A data sub-block chain: runs of at most 255 bytes, each after its length, then 0."""
    chunks = [data[i:i + 255] for i in range(0, len(data), 255)]
    return b"".join(bytes([len(c)]) + c for c in chunks) + b"\x00"


def solid_lzw(pixels):
    """LZW data (minimum code size 8) of `pixels` zeros, as compact as 9-bit codes allow: after
    each clear code, index 0 and then codes 258, 259... that each stand for a run one longer
    than the last (1 + 2 + ... + 254 pixels), and a clear again before the decoder would widen
    its codes to 10 bits. Eight such cycles fill whole bytes, so one block of them is repeated;
    a decoder stops reading once the image is full."""
    cycle = [256] + [0] + list(range(258, 258 + 253))
    cycle_pixels = 1 + sum(range(2, 255))
    bits = 0
    count = 0
    packed = bytearray()
    for code in cycle * 8:
        bits |= code << count
        count += 9
        while count >= 8:
            packed.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    assert count == 0
    blocks = -(-pixels // (8 * cycle_pixels))
    # The end-of-information code closes the data.
    return bytes([8]) + sub_blocks(bytes(packed) * blocks + bytes([257 & 0xFF, 257 >> 8]))


def hidden_frames(frames=6, side=8192):
    """A 1 x 1 screen whose every frame hides a side x side image from a walk that takes each
    graphic control extension as 8 bytes: the extension declares 17 bytes of data, so a decoder
    that honours the size reads the walk's 1 x 1 image descriptor as extension data and goes on
    to the big image, while the walk sees that image's data as its 1 x 1 image's chain."""
    body = b""
    big = solid_lzw(side * side)
    for _ in range(frames):
        body += (
            b"\x21\xf9\x11"                       # graphic control extension, 17 bytes follow
            + b"\x04" + word(10) + b"\x00" + b"\x00"  # packed (disposal 1), delay, index, 0
            + image_descriptor(0, 0, 1, 1)        # the walk's image: 1 x 1
            + b"\x02"                             # its LZW minimum code size
            + b"\x0c"                             # 17th byte of the extension data; to the
                                                  # walk, a 12-byte first data sub-block:
            + b"\x00"                             #   extension terminator for the decoder,
            + image_descriptor(0, 0, side, side)  #   the decoder's image,
            + big                                 #   its code size; then the chain both share
        )
    return head(1, 1) + body + TRAILER


def full_screen_frames(frames, side, disposal):
    """A side x side screen of frames that each cover it whole, with the given disposal
    method (3: the area under each is saved and restored)."""
    big = solid_lzw(side * side)
    control = (b"\x21\xf9\x04"                     # graphic control extension, 4 bytes
               + bytes([disposal << 2]) + word(10)  # packed, delay
               + b"\x00" + b"\x00")                # transparent index (unused), terminator
    return (head(side, side)
            + (control + image_descriptor(0, 0, side, side) + big) * frames
            + TRAILER)


def restore_previous_frames(frames=4, side=8192):
    return full_screen_frames(frames, side, 3)


def many_tiny_frames(frames=400_000):
    """Frames of 1 x 1, each with a local colour table of two entries of its own colours."""
    body = bytearray()
    # One pixel of index 0 at minimum code size 2: clear (4), 0, end (5) in 3-bit codes.
    pixel = bytes([2]) + sub_blocks(bytes([0x44, 0x01]))
    for n in range(frames):
        colour = bytes([n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF])
        body += image_descriptor(0, 0, 1, 1, 0x80) + colour + b"\xff\xff\xff" + pixel
    return head(1, 1) + bytes(body) + TRAILER
