/*
 * Holds what samples and streams share: the list of buffers, the facts about the audio format, and
 * the loop, end-of-data and validity flags. Loading, destroying, updating and source binding are
 * pure virtual, so a derived class supplies that work while the plain getters here only read the
 * protected fields. Each buffer is built with a pointer to its audio data, which is how it can
 * call back into IncBuffersUsed.
 */
#pragma once
// Base of samples and streams: the decoded data a voice plays.
#include <cstdint>
#include <string>
#include <vector>

#include "OAL_Types.h"

class iOAL_AudioData
{
public:
    iOAL_AudioData(eOAL_AudioDataType aType, int alBufferCount);
    virtual ~iOAL_AudioData();

    virtual void Reset();
    virtual bool CreateFromFile(const std::wstring& asFilename) = 0;
    virtual void Destroy() = 0;
    virtual double GetProcessedBuffersTime() = 0;
    virtual uint32_t* GetOALBufferPointer() = 0;
    virtual void Update() = 0;
    virtual void AddBoundSource(cOAL_Source* apSource) = 0;
    virtual void RemoveBoundSource(cOAL_Source* apSource) = 0;
    virtual bool HasBufferUnderrun() = 0;
    virtual bool NeedsRebuffering() = 0;

    int GetBytesPerSample() const;
    cOAL_Buffer* GetBufferByID(uint32_t alId);
    // Counts the buffers that took data, while GetNumBuffers counts all that are held: with 4
    // buffers of which 2 were filled, they give 2 and 4.
    int GetBuffersUsed() const { return mlBuffersUsed; }
    int GetNumBuffers() const { return static_cast<int>(mvBuffers.size()); }
    int GetFormat() const { return mFormat; }
    int GetFrequency() const { return mlFrequency; }
    int GetChannels() const { return mlChannels; }
    int GetTotalSamples() const { return mlSamples; }
    double GetTotalTime() const { return mfTotalTime; }
    eOAL_AudioDataType GetType() const { return mType; }
    bool IsValid() const { return mbValid; }
    bool IsLoaded() const { return mbValid; }
    bool GetLoop() const { return mbLoop; }
    // Only stores the flag; no OpenAL call is made here.
    void SetLoop(bool abX) { mbLoop = abX; }
    bool GetEOF() const { return mbEOF; }
    const std::wstring& GetFilename() const { return msFilename; }

    // Raised by a buffer that took new data; never above the number of buffers.
    void IncBuffersUsed();

protected:
    eOAL_AudioDataType mType;
    std::vector<cOAL_Buffer*> mvBuffers;
    int mlBuffersUsed = 0;
    int mlSamples = 0;
    bool mbLoop = false;
    bool mbEOF = false;
    bool mbValid = true;
    double mfTotalTime = 0;
    int mlFrequency = 0;
    int mlChannels = 0;
    int mFormat = 0;
    std::wstring msFilename;
};
