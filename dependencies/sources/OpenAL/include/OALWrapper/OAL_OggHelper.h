#pragma once
// Opening Ogg Vorbis files for samples and streams alike, and the vorbisfile callbacks over the
// C library's file functions.
#include <string>

#include <vorbis/vorbisfile.h>

// What a sample or stream takes from an opened file.
struct cOAL_OggInfo
{
    int mlChannels = 0;
    int mlFrequency = 0;
    int mlSamples = 0;
    double mfTotalTime = 0;
};

// Opens the file on apDecoder. False, with nothing left open, when the file does not open, when
// a setup header fails the check that runs before vorbisfile reads it (the refusal goes to the
// engine's error log), or when the file is not mono or stereo or has more samples than an int
// holds.
bool OAL_OggOpen(const std::wstring& asPath, OggVorbis_File* apDecoder, cOAL_OggInfo& aInfo);

extern ov_callbacks gCallbacks;

int _fseek64_wrap(FILE* apFile, ogg_int64_t alOffset, int alWhence);
