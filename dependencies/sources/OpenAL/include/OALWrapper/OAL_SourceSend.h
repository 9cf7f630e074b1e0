#pragma once
// One auxiliary send of a voice: the slot it feeds and the filter on the way.
#include "OAL_Types.h"

class cOAL_SourceSend
{
public:
    cOAL_EffectSlot* GetSlot() const { return mpSlot; }
    cOAL_Filter* GetFilter() const { return mpFilter; }
    void SetSlot(cOAL_EffectSlot* apX) { mpSlot = apX; }
    void SetFilter(cOAL_Filter* apX) { mpFilter = apX; }

private:
    cOAL_EffectSlot* mpSlot = nullptr;
    cOAL_Filter* mpFilter = nullptr;
};
