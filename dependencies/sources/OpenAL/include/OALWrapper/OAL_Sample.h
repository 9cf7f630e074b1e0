#pragma once
// A whole sound file decoded into one buffer; any number of voices may play it.
#include "OAL_AudioData.h"

class cOAL_Sample : public iOAL_AudioData
{
public:
    cOAL_Sample();
    ~cOAL_Sample() override;

    void Destroy() override {}
    double GetProcessedBuffersTime() override { return 0; }
    uint32_t* GetOALBufferPointer() override;
    void Update() override {}
    void AddBoundSource(cOAL_Source* apSource) override;
    void RemoveBoundSource(cOAL_Source* apSource) override;
    bool HasBufferUnderrun() override { return false; }
    bool NeedsRebuffering() override { return false; }

    const std::list<cOAL_Source*>& GetBoundSources() const { return mlstBoundSources; }

protected:
    std::list<cOAL_Source*> mlstBoundSources;
};
