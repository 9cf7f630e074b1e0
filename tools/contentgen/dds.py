"""Uncompressed 32-bit DDS files (BGRA, one level, no mipmaps) for the textures the game names
with a ".dds" extension.

Pixels are given top row first as (r, g, b, a) tuples of 0..255, the format's own order.
"""

import struct

_DDSD_CAPS, _DDSD_HEIGHT, _DDSD_WIDTH, _DDSD_PITCH, _DDSD_PIXELFORMAT = 0x1, 0x2, 0x4, 0x8, 0x1000
_DDPF_ALPHAPIXELS, _DDPF_RGB = 0x1, 0x40
_DDSCAPS_TEXTURE = 0x1000


def encode(width, height, rows):
    if width <= 0 or height <= 0:
        raise ValueError("DDS size %dx%d is out of range" % (width, height))
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError("pixel rows do not match %dx%d" % (width, height))
    pixel_format = struct.pack("<II4sIIIII", 32, _DDPF_RGB | _DDPF_ALPHAPIXELS, b"\0\0\0\0", 32,
                               0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header = struct.pack("<4sIIIIIII", b"DDS ", 124,
                         _DDSD_CAPS | _DDSD_HEIGHT | _DDSD_WIDTH | _DDSD_PITCH | _DDSD_PIXELFORMAT,
                         height, width, width * 4, 0, 0)
    header += b"\0" * 44 + pixel_format + struct.pack("<IIIII", _DDSCAPS_TEXTURE, 0, 0, 0, 0)
    data = bytearray()
    for row in rows:
        for px in row:
            if len(px) != 4 or any(c < 0 or c > 255 for c in px):
                raise ValueError("bad pixel %r" % (px,))
            data += bytes((px[2], px[1], px[0], px[3]))
    return header + bytes(data)
