/*
 * Keeps a vorbisfile decoder as a member, so that Stream can go on decoding into one buffer after
 * another and Seek can move within the file.
 */
#pragma once
#include <vorbis/vorbisfile.h>

#include "OAL_Stream.h"

class cOAL_OggStream : public cOAL_Stream
{
public:
    cOAL_OggStream() = default;
    ~cOAL_OggStream() override;

    bool CreateFromFile(const std::wstring& asFilename) override;
    void Destroy() override;
    void Seek(float afWhere, bool abForceRebuffer) override;
    double GetTime() override;
    bool Stream(cOAL_Buffer* apBuffer) override;

private:
    OggVorbis_File movStreamHandle{};
    int mlCurrent = 0;
    /* Kept apart from the handle, which exists as a zeroed member even when no file is open. */
    bool mbStreamOpened = false;
};
