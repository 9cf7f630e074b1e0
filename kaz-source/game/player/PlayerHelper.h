#pragma once
// The base of the player's helpers: small modules that only the player drives, in its fixed
// order, never an update container.
#include "core/KazUpdateable.h"
#include "player/PlayerTypes.h"

namespace vyr
{
    class cRendererCallbackFunctions;
}

class cKazPlayer;
class cKazMap;

class iKazPlayerHelper : public iKazUpdateable
{
public:
    iKazPlayerHelper(cKazPlayer* apPlayer, const vyr::tString& asName)
        : iKazUpdateable(asName), mpPlayer(apPlayer)
    {
    }

    virtual void RenderSolid(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}
    virtual void RenderTrans(vyr::cRendererCallbackFunctions* /*apFunctions*/) {}

    // A sound entity file played as a GUI sound (a world-type entry when abWorld); nothing for an
    // empty name or without the game's helpers.
    static void PlayGuiSound(const vyr::tString& asFile, bool abWorld, float afVolume);
    // The map being played; null between maps and without a map handler.
    static cKazMap* CurrentMap();

protected:
    cKazPlayer* mpPlayer;
};
