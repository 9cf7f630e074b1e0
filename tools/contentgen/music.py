"""The game's music: short, quiet tunes that loop without a seam, synthesised here as PCM and
turned into Ogg Vorbis by the project's encoder (tools/oggenc) when the content is written.

music/menu_music.ogg         the main menu's tune (named by the menu configuration)
music/demo_music_level.ogg   a slower, darker tune for the demo level, free for any level
                             script to play

A tune is laid on a circular buffer one loop long: a note that rings past the loop's end goes
on at its start, and the drones hold a whole number of cycles per loop, so the last sample
leads into the first as any other pair does.
"""

import math
import struct
import sys
import zlib
from array import array

from . import demolevel
from .registry import PcmStream, item

FOLDER = "music"
MENU_MUSIC = "menu_music.ogg"
LEVEL_MUSIC = "demo_music_level.ogg"
RATE = demolevel.SOUND_RATE

# Note names to semitones above C.
_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_hz(name):
    """Scientific pitch: "A4" is 440 Hz, "C4" the C below it."""
    return 440.0 * 2.0 ** ((_SEMITONES[name[0]] - 9) / 12.0 + int(name[1:]) - 4)


def _cycles(hz, seconds):
    """The whole number of cycles per loop nearest to the frequency."""
    return max(1, int(round(hz * seconds)))


def render(seconds, drones, notes, peak, rate=RATE):
    """Samples of one loop, scaled so the loudest is peak.

    drones: (hz, amplitude) held all through, each tuned to the loop.
    notes: (start in beats, beats per second, hz, amplitude, decay per second); each note is a
    soft pluck (fundamental and a quiet octave) with a short attack, ringing past its slot.
    """
    count = int(round(seconds * rate))
    sin, cos, tau = math.sin, math.cos, 2.0 * math.pi
    # A slow swell, one cycle per loop, keeps the drones from sounding static.
    swell = [0.8 + 0.2 * cos(tau * i / count) for i in range(count)]
    out = [0.0] * count
    # A drone of k cycles per loop is the loop's sine table read k entries a sample.
    table = [sin(tau * i / count) for i in range(count)]
    for hz, amp in drones:
        k = _cycles(hz, seconds)
        out = [o + amp * w * table[k * i % count] for i, (o, w) in enumerate(zip(out, swell))]
    plucks = {}
    for start, bps, hz, amp, decay in notes:
        key = (hz, decay)
        if key not in plucks:
            # Rings until it is 40 dB down, at most one loop, and is then faded out over a
            # few milliseconds rather than cut.
            length = min(count, int(rate * math.log(100.0) / decay))
            attack = release = 0.01 * rate
            step = tau * hz / rate
            plucks[key] = [math.exp(-decay * i / rate) * min(1.0, i / attack,
                                                             (length - i) / release) *
                           (sin(step * i) + 0.25 * sin(2.0 * step * i)) for i in range(length)]
        first = int(round(start / bps * rate)) % count
        wave = plucks[key]
        # The part past the loop's end goes on at its start.
        head = min(len(wave), count - first)
        out[first:first + head] = [o + amp * w for o, w in zip(out[first:first + head], wave)]
        tail = wave[head:]
        out[:len(tail)] = [o + amp * w for o, w in zip(out, tail)]
    top = max(abs(s) for s in out) or 1.0
    return [s * peak / top for s in out]


def _phrase(names, beat0, bps, amp, decay):
    return [(beat0 + n, bps, note_hz(name), amp, decay) for n, name in enumerate(names)
            if name != "-"]


def menu_tune():
    """Twelve seconds at 80 beats a minute: an A minor arpeggio over a low A and E."""
    bps = 80.0 / 60.0
    melody = "A4 C5 E5 C5 G4 B4 D5 B4 F4 A4 C5 A4 E4 G4 B4 E5".split()
    notes = _phrase(melody, 0, bps, 1.0, 3.0)
    # An answer an octave down on the first beat of each bar.
    notes += [(4.0 * bar, bps, note_hz(name), 0.6, 1.5)
              for bar, name in enumerate(("A3", "G3", "F3", "E3"))]
    return render(16 / bps, [(note_hz("A2"), 0.5), (note_hz("E3"), 0.3)], notes, 0.25)


def level_tune():
    """Sixteen seconds, slow: a D minor drone with a few far-apart low notes."""
    bps = 1.0
    notes = _phrase(("D4 - - F4 - - E4 - C4 - - - A3 - - -".split()), 0, bps, 1.0, 1.2)
    return render(16 / bps, [(note_hz("D2"), 0.6), (note_hz("A2"), 0.35), (note_hz("D3"), 0.2)],
                  notes, 0.2)


def wav_file(samples, rate=RATE):
    """16-bit mono PCM wave file of samples in -1..1."""
    pcm = array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    data = pcm.tobytes()
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + fmt + b"data" +
            struct.pack("<I", len(data)) + data)


def serial(rel):
    """A fixed Ogg serial number per file, so every run writes the same stream."""
    return zlib.crc32(rel.encode("ascii")) & 0xffffffff


TRACKS = ((MENU_MUSIC, menu_tune), (LEVEL_MUSIC, level_tune))


@item("game_music")
def game_music():
    for name, tune in TRACKS:
        rel = "%s/%s" % (FOLDER, name)
        yield rel, PcmStream(wav_file(tune()), serial(rel))
