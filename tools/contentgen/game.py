"""The game's installation: the main init file, the resource folder list, the default main and
user settings, the game, menu and demo configuration files, the English language files and the
game's fonts (the launcher's preset files come from launcher.py).

Every configuration key comes from gamedata/config_keys.txt and every text from
gamedata/english.txt, so the game, the launcher and the shipped files use one list.  The files
go to the content folder's top, which is the game's working folder.
"""

import os

from . import areafixtures, effectsfixtures, enemyfixtures, guiskin, menufixtures  # noqa: F401  (the fixture modules register their items)
from . import demolevel
from .registry import item
from .xmlout import Element, serialise
from . import helperfixtures  # noqa: F401,E402  (registers the player helpers' content)
from . import debugfixtures  # noqa: F401,E402  (registers the debug tools' test room)

_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata")

# The shipped file of each table file name.
CONFIG_FILES = {
    "main_init": ["config/main_init.cfg"],
    # The launcher's three preset files are written by launcher.py.
    "main_settings": ["config/default_main_settings.cfg"],
    "user_settings": ["config/default_user_settings.cfg"],
    "user_keys": ["config/default_user_keys.cfg"],
    "game": ["config/game.cfg"],
    "menu": ["config/menu.cfg"],
    "demo": ["config/demo.cfg"],
}
TYPES = ("bool", "int", "float", "string", "wstring")
READERS = ("game", "launcher", "both")

# Resource folders the game searches, relative to its working folder.
RESOURCE_FOLDERS = [("/config", False), ("/fonts", False), ("/gui", False),
                    ("/test/demo", False), ("/test/game", True), ("/sounds", False),
                    ("/maps", True), ("/music", False)]
FONTS = ["fonts/font_default.fnt", "fonts/game_default.fnt"]


def config_keys():
    """The table as (file, section, key, type, default, shipped, readers) tuples, in order."""
    rows = []
    with open(os.path.join(_DATA, "config_keys.txt"), encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 7 or parts[0] not in CONFIG_FILES or parts[3] not in TYPES \
                    or parts[6] not in READERS:
                raise ValueError("config_keys.txt line %d: %r" % (number, line))
            rows.append(tuple(parts))
    seen = set()
    for row in rows:
        if row[:3] in seen:
            raise ValueError("config key %s/%s/%s listed twice" % row[:3])
        seen.add(row[:3])
    return rows


def _value(default, shipped):
    if shipped == "=":
        shipped = default
    return "" if shipped == "-" else shipped


def _attr(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def config_file(name):
    """The shipped text of one table file: a section per element, its keys as attributes."""
    sections = {}
    for fname, section, key, _type, default, shipped, _readers in config_keys():
        if fname != name or shipped == "!":
            continue
        sections.setdefault(section, []).append((key, _value(default, shipped)))
    lines = []
    for section, keys in sections.items():
        attrs = "".join(' %s="%s"' % (k, _attr(v)) for k, v in keys)
        lines.append("<%s%s />" % (section, attrs))
    if not lines:
        # A file must hold one element to be read; this one names no setting.
        lines.append("<Settings />")
    return ("\n".join(lines) + "\n").encode("ascii")


def texts():
    """The language table as (file, category, entry, text) tuples, in order."""
    rows = []
    with open(os.path.join(_DATA, "english.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split(" ", 3)
            # An entry name with blanks stands in double quotes: base MainMenu "Start Game" ...
            if len(parts) == 4 and parts[2].startswith('"'):
                head, _, rest = line.partition(' "')
                entry, _, text = rest.partition('" ')
                parts = head.split(" ") + [entry, text]
            if len(parts) != 4 or parts[0] not in ("base", "game"):
                raise ValueError("english.txt line %d: %r" % (number, line))
            rows.append(tuple(parts))
    return rows


def language_file(which):
    cats = {}
    for fname, cat, entry, text in texts():
        if fname == which:
            cats.setdefault(cat, []).append((entry, text))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<LANGUAGE>", "  <RESOURCES />"]
    for cat, entries in cats.items():
        lines.append('  <CATEGORY Name="%s">' % cat)
        for entry, text in entries:
            text = text.replace("&", "&amp;").replace("<", "&lt;")
            lines.append('    <Entry Name="%s">%s</Entry>' % (entry, text))
        lines.append("  </CATEGORY>")
    lines += ["</LANGUAGE>", ""]
    return "\n".join(lines).encode("utf-8")


def resources_file():
    lines = ["<Resources>"]
    for path, subdirs in RESOURCE_FOLDERS:
        lines.append('  <Directory Path="%s" AddSubDirs="%s" />'
                     % (path, "true" if subdirs else "false"))
    lines += ["</Resources>", ""]
    return "\n".join(lines).encode("ascii")


@item("game_config")
def game_config():
    for name, paths in CONFIG_FILES.items():
        data = config_file(name)
        for path in paths:
            yield path, data
    yield "config/resources.cfg", resources_file()
    # The intro screens read this as a document of their own.
    yield "config/premenu.cfg", menufixtures.premenu_definition()


@item("game_sounds")
def game_sounds():
    # The sounds enemies hear, by name prefix; written by hand.
    with open(os.path.join(_DATA, "EnemySounds.dat"), "rb") as f:
        yield "sounds/EnemySounds.dat", f.read()
    # The interface sounds of using things: a short tone each, higher for each.
    for number, name in enumerate(UI_USE_SOUNDS):
        yield "sounds/%s.wav" % name, demolevel.wav_file(
            demolevel.tone(440.0 + 110.0 * number, 0.25, 0.3, decay=8.0))
        root = Element("SoundEntity")
        root.add("SOUNDS").add("Main").add("Sound", {"File": name})
        root.add("PROPERTIES", {"Volume": "0.6", "MinDistance": "1", "MaxDistance": "10",
                                "Loop": "false", "Stream": "false", "Use3D": "false",
                                "Blockable": "false", "Priority": "5"})
        yield "sounds/%s.snt" % name, serialise(root)


UI_USE_SOUNDS = ("ui_use_tinderbox", "ui_use_health", "ui_use_sanity", "ui_use_oil")


@item("game_language")
def game_language():
    yield "lang/english.lang", language_file("game")
    yield "lang/base/base_english.lang", language_file("base")


# Hand-written scripts of the game, copied as they are: (source in gamedata, shipped path).
# global.hps sits in the map folder (main init file, StartMap Folder).
SCRIPTS = [("global.hps", "test/demo/global.hps")]


@item("game_scripts")
def game_scripts():
    for source, path in SCRIPTS:
        with open(os.path.join(_DATA, source), "rb") as f:
            yield path, f.read()


@item("game_fonts")
def game_fonts():
    for path in FONTS:
        for rel, data in guiskin.raster_font(path, "DejaVu Sans"):
            yield rel, data
from . import grabfixtures  # noqa: E402,F401  (registers the holding fixtures)
from . import itemfixtures  # noqa: E402,F401  (registers the item fixtures)
from . import inventoryscreen  # noqa: E402,F401  (registers the inventory page's pictures)
from . import savefixtures  # noqa: E402,F401  (registers the saved-game fixtures)
from . import gruntfixtures  # noqa: E402,F401  (registers the Grunt and lurker fixtures)
from . import switchfixtures  # noqa: E402,F401  (registers the switch fixtures)
from . import doorfixtures  # noqa: E402,F401  (registers the door, lever and wheel fixtures)
from . import focusfixtures  # noqa: E402,F401  (registers the crosshair focus room)
from . import journalscreen  # noqa: E402,F401  (registers the journal screens' content)
from . import critterfixtures  # noqa: E402,F401  (registers the creature fixtures)
from . import demogame  # noqa: E402,F401  (registers the game's demo level)
from . import snapshotfixtures  # noqa: E402,F401  (registers the left-map fixtures)
