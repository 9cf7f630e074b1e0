"""Uncompressed true-colour TGA files (image type 2), 24-bit RGB or 32-bit RGBA.

Pixels are given top row first as (r, g, b) or (r, g, b, a) tuples of 0..255; the file stores
them bottom row first in BGR(A) order, the format's default origin, with no footer.
"""

import struct


def encode(width, height, rows):
    if width <= 0 or height <= 0 or width > 0xFFFF or height > 0xFFFF:
        raise ValueError("TGA size %dx%d is out of range" % (width, height))
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError("pixel rows do not match %dx%d" % (width, height))
    channels = len(rows[0][0])
    if channels not in (3, 4):
        raise ValueError("pixels must have 3 or 4 channels")
    header = struct.pack("<BBBHHBHHHHBB",
                         0,            # no image id
                         0,            # no colour map
                         2,            # uncompressed true colour
                         0, 0, 0,      # colour map fields (unused)
                         0, 0,         # origin
                         width, height,
                         channels * 8,
                         8 if channels == 4 else 0)  # alpha bits; origin bottom-left
    data = bytearray()
    for row in reversed(rows):
        for px in row:
            if len(px) != channels or any(c < 0 or c > 255 for c in px):
                raise ValueError("bad pixel %r" % (px,))
            data.append(px[2])
            data.append(px[1])
            data.append(px[0])
            if channels == 4:
                data.append(px[3])
    return header + bytes(data)


def encode_planes(planes):
    """The same file from channel planes: [r, g, b] or [r, g, b, a], each rows (top first) of
    0..255 ints; built a row at a time, for large images."""
    if len(planes) not in (3, 4):
        raise ValueError("pixels must have 3 or 4 channels")
    height = len(planes[0])
    width = len(planes[0][0]) if height else 0
    if width <= 0 or height <= 0 or width > 0xFFFF or height > 0xFFFF:
        raise ValueError("TGA size %dx%d is out of range" % (width, height))
    channels = len(planes)
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height,
                         channels * 8, 8 if channels == 4 else 0)
    order = (2, 1, 0, 3)[:channels]
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray(width * channels)
        for slot, c in enumerate(order):
            row = planes[c][y]
            if len(row) != width:
                raise ValueError("pixel rows do not match %dx%d" % (width, height))
            line[slot::channels] = bytes(row)
        data += line
    return header + bytes(data)
