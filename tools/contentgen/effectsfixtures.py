"""The pictures of the insanity post effect.

gui/posteffect_insanity_ampmap0..2.tga  three amplitude maps (grey, soft blobs in different
                                        places), cycled by the distortion
gui/posteffect_insanity_zoom.jpg        the zoom picture: light at the centre, darker outside (in
                                        colour: it tints the picture, a grey one would be a mask)
"""

import math

from . import tga
from .hud import block_jpeg
from .registry import item

GUI = "gui"
AMP_SIZE = 64
# Blob centres of the three amplitude maps, in map units (0..1).
AMP_CENTRES = [(0.3, 0.3), (0.7, 0.5), (0.4, 0.75)]


def amp_map(centre, size=AMP_SIZE):
    cx, cy = centre
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot((x + 0.5) / size - cx, (y + 0.5) / size - cy)
            v = round(255 * (0.35 + 0.65 * max(0.0, 1.0 - d * 2.2)))
            row.append((v, v, v))
        rows.append(row)
    return tga.encode(size, size, rows)


def zoom_picture(blocks=8):
    levels = []
    for by in range(blocks):
        row = []
        for bx in range(blocks):
            d = math.hypot(bx + 0.5 - blocks / 2.0, by + 0.5 - blocks / 2.0) / (blocks / 2.0)
            row.append(round(255 - 120 * min(1.0, d)))
        levels.append(row)
    return block_jpeg(levels, colour=True)


@item("effects_content")
def effects_content():
    for i, centre in enumerate(AMP_CENTRES):
        yield "%s/posteffect_insanity_ampmap%d.tga" % (GUI, i), amp_map(centre)
    yield GUI + "/posteffect_insanity_zoom.jpg", zoom_picture()
