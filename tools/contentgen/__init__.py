"""The project's content generator: COLLADA models, TGA textures, material files, the
default GUI skin and test maps.

Importing the package registers every item (see registry.ITEMS).
"""

from . import guiskin, maps, models  # noqa: F401  (registers the items)
from .registry import ITEMS, generate, write_tree  # noqa: F401
