"""The launcher's data: its settings map, the three quality preset files and its video-card
database, all under the game's working folder.

The map's sections, keys and defaults come from gamedata/config_keys.txt (the table the game's
own files come from); gamedata/launcher_settings.txt adds the launcher's types and the preset
values, gamedata/launcher_cards.txt the card models.
"""

import os

from . import game
from .registry import item

_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gamedata")

SETTING_TYPES = ("Int", "Bool", "Float", "OpenALDevice", "Language", "Resolution", "Quality")
PRESET_FILES = ("config/default_main_settings_low.cfg", "config/default_main_settings_medium.cfg",
                "config/default_main_settings_high.cfg")


def _rows(name):
    with open(os.path.join(_DATA, name), encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                yield number, line


def settings():
    """The map as (key, type, section, name, default, preset, (low, medium, high)) tuples."""
    keys = {(row[1], row[2]): row for row in game.config_keys() if row[0] == "main_settings"}
    rows = []
    for number, line in _rows("launcher_settings.txt"):
        parts = line.split()
        if len(parts) != 8 or parts[1] not in SETTING_TYPES or parts[4] not in ("yes", "no"):
            raise ValueError("launcher_settings.txt line %d: %r" % (number, line))
        key, kind, section, name, preset = parts[:5]
        default = ""
        if section != "-":
            row = keys.get((section, name))
            if row is None or row[6] not in ("launcher", "both"):
                raise ValueError("launcher_settings.txt line %d: %s/%s is no main setting the "
                                 "launcher reads in config_keys.txt" % (number, section, name))
            default = "" if row[4] == "-" else row[4]
        values = tuple(parts[5:8])
        if (preset == "yes") != ("-" not in values):
            raise ValueError("launcher_settings.txt line %d: preset values" % number)
        rows.append((key, kind, section, name, default, preset == "yes", values))
    return rows


def _attr(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def settings_map():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<SettingsMap>"]
    for key, kind, section, name, default, preset, _values in settings():
        attrs = ' Key="%s" Type="%s"' % (key, kind)
        if section != "-":
            attrs += ' Level="%s" Name="%s" Default="%s"' % (section, name, _attr(default))
        if preset:
            attrs += ' Preset="true"'
        lines.append("  <Setting%s />" % attrs)
    lines += ["</SettingsMap>", ""]
    return "\n".join(lines).encode("ascii")


def preset_file(index):
    """The default main settings with one quality level's values in place."""
    sections = {}
    for fname, section, key, _type, default, shipped, _readers in game.config_keys():
        if fname == "main_settings" and shipped != "!":
            sections.setdefault(section, []).append([key, game._value(default, shipped)])
    for _key, _kind, section, name, _default, preset, values in settings():
        if preset:
            for entry in sections[section]:
                if entry[0] == name:
                    entry[1] = values[index]
    lines = []
    for section, keys in sections.items():
        attrs = "".join(' %s="%s"' % (k, _attr(v)) for k, v in keys)
        lines.append("<%s%s />" % (section, attrs))
    return ("\n".join(lines) + "\n").encode("ascii")


def card_database():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<CardDatabase>", "  <Models>"]
    for number, line in _rows("launcher_cards.txt"):
        name, sep, series = line.partition(":")
        if not sep or not name.strip():
            raise ValueError("launcher_cards.txt line %d: %r" % (number, line))
        lines.append('    <Model Name="%s">' % _attr(name.strip()))
        for pair in series.split(","):
            parts = pair.split()
            if len(parts) != 2:
                raise ValueError("launcher_cards.txt line %d: %r" % (number, pair))
            lines.append('      <Series Code="%s" Rating="%s" />' % (_attr(parts[0]), parts[1]))
        lines.append("    </Model>")
    lines += ["  </Models>", "</CardDatabase>", ""]
    return "\n".join(lines).encode("ascii")


@item("launcher_data")
def launcher_data():
    yield "launcher/launcher_settings_map.cfg", settings_map()
    yield "launcher/launcher_card_database.cfg", card_database()
    for index, path in enumerate(PRESET_FILES):
        yield path, preset_file(index)
