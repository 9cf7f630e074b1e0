"""The project's content generator: COLLADA models, TGA textures, material files, entity
files, test maps, the demo level and the default GUI skin.

Importing the package registers every item (see registry.ITEMS).
"""

from . import damagesplash, demolevel, entities, game, gamemaps, guiskin, hud, launcher, maps, models, music, playerhud, playersounds, propfixtures, staticmaps  # noqa: F401  (registers the items)
from .registry import ITEMS, generate, write_tree  # noqa: F401
