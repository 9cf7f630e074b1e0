#pragma once
// What the game's fuzz targets share beside FuzzSupport.h: game code always runs on a base.
class cKazBase;

namespace vyrfuzz
{
    // A base with no game modules, as before the engine starts, made on first use and kept to
    // exit; gpBase points at it from then on.
    cKazBase& BareBase();
} // namespace vyrfuzz
