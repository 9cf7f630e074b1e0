"""The player's own sounds beside the demo level: footsteps on the default surface (walk, run
and sneak, and the landing, which uses the run step), jumping, crouching, standing up and
climbing a ledge.  Each is a sound entity file with a short generated wave.
"""

from . import demolevel
from .registry import item

FOLDER = "test/demo"

# (sound entity name, tone in Hz, seconds, amplitude, decay, volume, min and max distance)
SOUNDS = [
    ("step_walk_rock", 180, 0.12, 0.5, 30.0, "0.5", "2", "12"),
    ("step_run_rock", 200, 0.12, 0.7, 30.0, "0.7", "3", "20"),
    ("step_sneak_rock", 160, 0.10, 0.3, 40.0, "0.2", "1", "5"),
    ("player_jump", 260, 0.15, 0.4, 20.0, "0.5", "2", "10"),
    ("player_crouch", 140, 0.15, 0.3, 20.0, "0.3", "1", "5"),
    ("player_stand", 150, 0.15, 0.3, 20.0, "0.3", "1", "5"),
    ("player_climb", 120, 0.40, 0.4, 8.0, "0.5", "2", "10"),
]


@item("player_sounds")
def player_sounds():
    for name, hz, seconds, amplitude, decay, volume, min_dist, max_dist in SOUNDS:
        yield (FOLDER + "/" + name + ".wav",
               demolevel.wav_file(demolevel.tone(hz, seconds, amplitude, decay=decay)))
        yield (FOLDER + "/" + name + ".snt",
               demolevel._sound_entity(name, False, volume, min_dist, max_dist))
