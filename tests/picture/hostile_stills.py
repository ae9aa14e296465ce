"""Still pictures whose headers declare far more pixels than a desktop picture has, built byte by
byte, and a large file that is no picture. Each function returns the file's bytes."""

import struct
import zlib


def png(side):
    """A side x side black RGB picture: rows of zeros, each after its filter byte, deflated."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))
    deflate = zlib.compressobj(9)
    row = bytes(1 + side * 3)
    data = b"".join(deflate.compress(row) for _ in range(side)) + deflate.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)  # 8 bits, RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data)
            + chunk(b"IEND", b""))


def jpeg(side):
    """A side x side mid-grey baseline picture of one component. Both Huffman tables hold one
    code, "0": a DC difference of 0 and the end of the block, so every block is two bits."""
    def segment(marker, data):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data
    one_code = bytes([1] + [0] * 15) + b"\x00"
    blocks = ((side + 7) // 8) ** 2
    bits = 2 * blocks
    # Zeros for the blocks; the last byte padded with ones, as the format asks.
    scan = bytearray(bits // 8 + (1 if bits % 8 else 0))
    if bits % 8:
        scan[-1] = (1 << (8 - bits % 8)) - 1
    return (b"\xff\xd8"
            + segment(0xDB, b"\x00" + bytes([1] * 64))                   # quantisation table
            + segment(0xC0, b"\x08" + struct.pack(">HH", side, side)     # frame: 8 bits
                      + b"\x01" + b"\x01\x11\x00")                       # one component
            + segment(0xC4, b"\x00" + one_code)                          # DC table 0
            + segment(0xC4, b"\x10" + one_code)                          # AC table 0
            + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")                 # scan
            + bytes(scan) + b"\xff\xd9")


def bmp(side):
    """A side x side black picture of 24 bits a pixel, uncompressed, as most BMP files are."""
    stride = (side * 3 + 3) // 4 * 4
    pixels = stride * side
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, pixels, 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + pixels, 0, 0, 14 + len(info)) + info \
        + bytes(pixels)


def zeros(size):
    """No picture at all: `size` zero bytes."""
    return bytes(size)
