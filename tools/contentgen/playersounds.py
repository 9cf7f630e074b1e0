"""The player's own sounds beside the demo level: footsteps on each surface the level's floors
name (rock, wood, metal and the pool's water; walk, run and sneak, and the landing, which uses
the run step), jumping, crouching, standing up and climbing a ledge.  Each is a sound entity
file with a short generated wave.
"""

import random

from . import demolevel
from .registry import item

FOLDER = "test/demo"

# (sound entity name, tone in Hz, seconds, amplitude, decay, volume, min and max distance)
SOUNDS = [
    ("step_walk_rock", 180, 0.12, 0.5, 30.0, "0.5", "2", "12"),
    ("step_run_rock", 200, 0.12, 0.7, 30.0, "0.7", "3", "20"),
    ("step_sneak_rock", 160, 0.10, 0.3, 40.0, "0.2", "1", "5"),
    # Wood: a lower, hollower knock; metal: a high ring that dies away slower.
    ("step_walk_wood", 120, 0.14, 0.5, 22.0, "0.5", "2", "12"),
    ("step_run_wood", 135, 0.14, 0.7, 22.0, "0.7", "3", "20"),
    ("step_sneak_wood", 110, 0.12, 0.3, 30.0, "0.2", "1", "5"),
    ("step_walk_metal", 640, 0.20, 0.35, 14.0, "0.5", "2", "14"),
    ("step_run_metal", 700, 0.22, 0.5, 14.0, "0.7", "3", "22"),
    ("step_sneak_metal", 600, 0.16, 0.2, 20.0, "0.2", "1", "5"),
    ("player_jump", 260, 0.15, 0.4, 20.0, "0.5", "2", "10"),
    ("player_crouch", 140, 0.15, 0.3, 20.0, "0.3", "1", "5"),
    ("player_stand", 150, 0.15, 0.3, 20.0, "0.3", "1", "5"),
    ("player_climb", 120, 0.40, 0.4, 8.0, "0.5", "2", "10"),
]


# Wading: a splash of noise rather than a tone. (name, seconds, amplitude, volume, min, max)
SPLASHES = [
    ("step_walk_water", 0.25, 0.4, "0.5", "2", "12"),
    ("step_run_water", 0.30, 0.6, "0.7", "3", "20"),
    ("step_sneak_water", 0.20, 0.2, "0.2", "1", "5"),
]


def _splash(seconds, amplitude, seed):
    """Noise smoothed a little (water hisses low) under a quick rise and a slower fall."""
    rng = random.Random(seed)
    count = int(round(seconds * demolevel.SOUND_RATE))
    out, last = [], 0.0
    for i in range(count):
        last = 0.6 * last + 0.4 * rng.uniform(-1.0, 1.0)
        t = i / float(count)
        envelope = min(1.0, t * 12.0) * (1.0 - t) ** 2
        out.append(amplitude * envelope * last)
    return out


@item("player_sounds")
def player_sounds():
    for name, hz, seconds, amplitude, decay, volume, min_dist, max_dist in SOUNDS:
        yield (FOLDER + "/" + name + ".wav",
               demolevel.wav_file(demolevel.tone(hz, seconds, amplitude, decay=decay)))
        yield (FOLDER + "/" + name + ".snt",
               demolevel._sound_entity(name, False, volume, min_dist, max_dist))
    for n, (name, seconds, amplitude, volume, min_dist, max_dist) in enumerate(SPLASHES):
        yield (FOLDER + "/" + name + ".wav",
               demolevel.wav_file(_splash(seconds, amplitude, seed=71 + n)))
        yield (FOLDER + "/" + name + ".snt",
               demolevel._sound_entity(name, False, volume, min_dist, max_dist))
