"""The demo's study, north of the crypt, and the small end room beyond its north doorway,
where an area ends the demo when the player walks into it."""

from .demobase import Shell

SHELL = Shell("study", -4.0, 4.0, -40.0, -50.0, walls=("west", "east", "north"),
              doors={"north": [(-0.7, 0.5)]})
END_SHELL = Shell("endroom", -2.0, 2.0, -50.0, -54.0, walls=("west", "east", "north"))
# The area that ends the demo: its centre and size; the player reaches it walking north.
END_AREA = ("AreaDemoEnd", "0 1 -52.5", "3.6 2 2.5")


def entity_files():
    return SHELL.entity_files() + END_SHELL.entity_files()


def place(m):
    m.start("DemoStart_Study")
    SHELL.place(m)
    END_SHELL.place(m)
    m.light("study_light", "0 2.6 -45", "0.6 0.55 0.45 1", 10)
    m.light("endroom_light", "0 2.6 -52", "0.6 0.6 0.6 1", 5)
    name, pos, size = END_AREA
    m.area(name, pos, size, "Script")
