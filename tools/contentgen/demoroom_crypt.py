"""The demo's crypt, north of the hall and wider: its north wall has the doorway to the
study."""

from .demobase import Shell

SHELL = Shell("crypt", -6.0, 6.0, -26.0, -40.0, doors={"south": [(-4.0, 4.0)],
                                                       "north": [(-0.7, 0.5)]})


def entity_files():
    return SHELL.entity_files()


def place(m):
    m.start("DemoStart_Crypt")
    SHELL.place(m)
    m.light("crypt_light", "0 2.6 -33", "0.45 0.45 0.6 1", 14)
