#pragma once
// What the core asks of the tiers above it, one interface a slot. A slot is never null: from
// construction it holds an answer that does nothing (what the core does without the game), and
// the game's set-up hands it the module that answers it.
class iKazInputControl;
class iKazDebugView;
class iKazBackgroundScreen;
class iKazProgressLogState;
class iKazModelCacheSource;
class iKazPlayerBodySave;
class iKazGameStart;

struct cKazCoreHooks
{
    // Every slot the do-nothing answer; the same objects each time.
    cKazCoreHooks();

    iKazInputControl* mpInputControl;
    iKazDebugView* mpDebugView;
    iKazBackgroundScreen* mpBackgroundScreen;
    iKazProgressLogState* mpProgressLogState;
    iKazModelCacheSource* mpModelCacheSource;
    iKazPlayerBodySave* mpPlayerBodySave;
    iKazGameStart* mpGameStart;
};
