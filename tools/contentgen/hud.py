"""The HUD's pictures and sounds: the menu loading picture (a JPEG), the quest-added icon and its
sound, the insanity events' bug image and the low-health noise pictures (DDS, the names the
player's hurt effect asks for).  They go into the GUI folder, which the game searches; the
events file itself is hand-written (gamedata/insanity_events.xml).
"""

import os
import struct

from . import dds, guiskin, tga
from .demolevel import tone, wav_file
from .registry import item

_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata")
FOLDER = "gui"
LOADING_SIZE = (320, 240)


# -- baseline JPEG, grey, one value per 8x8 block ---------------------------------------------

def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


class _Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # stuffed
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def block_jpeg(levels, colour=False):
    """A JPEG whose every 8x8 block is flat: levels[by][bx] is the grey (0..255) of a block.

    Only the DC terms are coded, so the file is small and exact: each block decodes to its level
    (the DC table holds the 12 categories in 4-bit codes, the AC table only end-of-block). The
    engine takes a one-channel picture for an alpha mask; with colour the grey is written as
    YCbCr (no chroma), which decodes to an RGB picture of the same greys.
    """
    rows, cols = len(levels), len(levels[0])
    components = 3 if colour else 1
    quant = bytes([8] + [1] * 63)
    dc_bits = bytes([0, 0, 0, 12] + [0] * 12)
    ac_bits = bytes([1] + [0] * 15)
    header = b"\xff\xd8"
    header += _segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    header += _segment(0xDB, b"\x00" + quant)
    header += _segment(0xC0, struct.pack(">BHHB", 8, rows * 8, cols * 8, components) +
                       b"".join(struct.pack(">BBB", c + 1, 0x11, 0) for c in range(components)))
    header += _segment(0xC4, b"\x00" + dc_bits + bytes(range(12)))
    header += _segment(0xC4, b"\x10" + ac_bits + b"\x00")
    header += _segment(0xDA, struct.pack(">B", components) +
                       b"".join(struct.pack(">BB", c + 1, 0) for c in range(components)) +
                       b"\x00\x3f\x00")
    bits = _Bits()
    previous = 0
    for row in levels:
        for level in row:
            # DC of a flat block after the level shift is 8 x (level - 128); the quantiser is 8.
            dc = int(level) - 128
            diff = dc - previous
            previous = dc
            size = abs(diff).bit_length()
            bits.put(size, 4)
            if size:
                bits.put(diff if diff > 0 else diff + (1 << size) - 1, size)
            bits.put(0, 1)  # end of block
            # Cb and Cr stay at their middle: a zero difference and end of block each.
            for _ in range(components - 1):
                bits.put(0, 4)
                bits.put(0, 1)
    return header + bits.flush() + b"\xff\xd9"


def loading_picture():
    """Grey bands from dark to light under a lighter frame, so a reader can check rows."""
    cols, rows = LOADING_SIZE[0] // 8, LOADING_SIZE[1] // 8
    levels = []
    for by in range(rows):
        row = []
        for bx in range(cols):
            edge = by in (0, rows - 1) or bx in (0, cols - 1)
            row.append(224 if edge else 48 + (by * 144) // rows)
        levels.append(row)
    return block_jpeg(levels)


# -- small pictures ---------------------------------------------------------------------------

def quest_icon(size=32):
    """A gold diamond on transparency."""
    half = size / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = abs(x + 0.5 - half) + abs(y + 0.5 - half) <= half - 1
            row.append((230, 190, 60, 255) if inside else (0, 0, 0, 0))
        rows.append(row)
    return tga.encode(size, size, rows)


def bug_image(size=16):
    """A dark oval body with legs, pointing along +x."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5 - size / 2.0) / 6.0, (y + 0.5 - size / 2.0) / 3.5
            leg = x % 4 == 1 and 2 <= y <= size - 3
            row.append((30, 20, 10, 255) if dx * dx + dy * dy <= 1 or leg else (0, 0, 0, 0))
        rows.append(row)
    return tga.encode(size, size, rows)


def sepia_table(width=256):
    """The sepia post effect's one-row table: each channel looks itself up in its own channel,
    so warm curves (red lifted, blue pressed down) tint the picture brown."""
    row = []
    for i in range(width):
        v = i / (width - 1)
        row.append((min(255, round(255 * v * 1.1)), round(255 * v * 0.95), round(255 * v * 0.75)))
    return tga.encode(width, 1, [row])


def hurt_noise(seed, size=64):
    """One of the low-health overlay's noise pictures: grey speckles, light on average, since
    the overlay darkens the screen by multiplying with it."""
    state = seed * 2654435761 % 2**32 or 1
    rows = []
    for _ in range(size):
        row = []
        for _ in range(size):
            state = (state * 1103515245 + 12345) % 2**31
            v = 160 + (state >> 8) % 96
            row.append((v, v, v, 255))
        rows.append(row)
    return dds.encode(size, size, rows)


def _sound_entity(sound, volume):
    return ('<SoundEntity>\n  <SOUNDS>\n    <Main>\n      <Sound File="%s" />\n    </Main>\n'
            '  </SOUNDS>\n  <PROPERTIES Volume="%s" MinDistance="1" MaxDistance="10" Loop="false"'
            ' Stream="false" Use3D="false" Blockable="false" Priority="5" />\n</SoundEntity>\n'
            % (sound, volume)).encode("ascii")


@item("hud_content")
def hud_content():
    yield FOLDER + "/menu_loading_screen.jpg", loading_picture()
    # The load screen's set uses the main menu's skin, the default skin's graphics.
    yield FOLDER + "/gui_main_menu.skin", guiskin.skin_file()
    yield FOLDER + "/hud_quest_added.tga", quest_icon()
    yield FOLDER + "/hud_quest_added.wav", wav_file(tone(660, 0.3, 0.5, decay=6.0))
    yield FOLDER + "/hud_quest_added.snt", _sound_entity("hud_quest_added", "1")
    yield FOLDER + "/hud_insanity_bug.tga", bug_image()
    yield FOLDER + "/colorconv_sepia.tga", sepia_table()
    for i in range(8):
        yield FOLDER + "/hud_hurt_noise0%d.dds" % i, hurt_noise(i + 1)
    with open(os.path.join(_DATA, "insanity_events.xml"), "rb") as f:
        yield "config/insanity_events.xml", f.read()
