#pragma once
// A file decoded piece by piece into a short queue of buffers, played by one voice.
#include "OAL_AudioData.h"

class cOAL_Stream : public iOAL_AudioData
{
public:
    cOAL_Stream();
    ~cOAL_Stream() override;

    double GetProcessedBuffersTime() override { return mfProcessedBuffersTime; }
    uint32_t* GetOALBufferPointer() override { return mpBufferIDs; }
    void Update() override;
    void AddBoundSource(cOAL_Source* apSource) override;
    void RemoveBoundSource(cOAL_Source* apSource) override;
    bool HasBufferUnderrun() override;
    bool NeedsRebuffering() override { return mbNeedsRebuffering; }

    virtual void Seek(float afWhere, bool abForceRebuffer) = 0;
    virtual double GetTime() = 0;
    virtual bool Stream(cOAL_Buffer* apBuffer) = 0;

    void DoBuffering() {}
    cOAL_Source* GetBoundSource() const { return mpSource; }

    // Bytes per buffer and buffers per stream; a stream takes both when it is made.
    static int mlBufferSize;
    static int mlBufferCount;

protected:
    cOAL_Source* mpSource = nullptr;
    bool mbNeedsRebuffering = false;
    double mfProcessedBuffersTime = 0;
    int mlStreamBufferSize;
    char* mpPCMBuffer = nullptr;
    uint32_t* mpBufferIDs = nullptr;
};
