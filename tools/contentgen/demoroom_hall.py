"""The demo's hall, north of the cellar: its north wall has the gateway to the crypt."""

from .demobase import Shell

SHELL = Shell("hall", -4.0, 4.0, -12.0, -26.0, walls=("west", "east", "north"),
              doors={"north": [(-1.0, 1.0)]})


def entity_files():
    return SHELL.entity_files()


def place(m):
    m.start("DemoStart_Hall")
    SHELL.place(m)
    m.light("hall_light", "0 2.6 -19", "0.5 0.5 0.55 1", 12)
