#pragma once
// What the world asks of the tiers above it, one interface a slot. A slot is never null: from
// construction it holds an answer that does nothing (what the world does without that module),
// and the game's set-up hands it the module that answers it.
class iKazWorldMessages;
class iKazWorldInsanity;
class iKazWorldEffects;
class iKazWorldRenderEffects;
class iKazWorldHints;
class iKazWorldPostEffects;
class iKazWorldCompletion;
class iKazWorldGlobalData;
class iKazWorldMusic;
class iKazWorldInventory;
class iKazWorldLoadScreen;
class iKazWorldSavedMaps;

struct cKazWorldHooks
{
    // Every slot the do-nothing answer; the same objects each time.
    cKazWorldHooks();

    iKazWorldMessages* mpMessages;
    iKazWorldInsanity* mpInsanity;
    iKazWorldEffects* mpEffects;
    iKazWorldRenderEffects* mpRenderEffects;
    iKazWorldHints* mpHints;
    iKazWorldPostEffects* mpPostEffects;
    iKazWorldCompletion* mpCompletion;
    iKazWorldGlobalData* mpGlobalData;
    iKazWorldMusic* mpMusic;
    iKazWorldInventory* mpInventory;
    iKazWorldLoadScreen* mpLoadScreen;
    iKazWorldSavedMaps* mpSavedMaps;
};
