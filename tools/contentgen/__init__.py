"""The project's content generator: COLLADA models, TGA textures and material files.

Importing the package registers every item (see registry.ITEMS).
"""

from . import models  # noqa: F401  (registers the items)
from .registry import ITEMS, generate, write_tree  # noqa: F401
