#pragma once
// Opening Ogg Vorbis files for samples and streams alike: each file is read once into memory,
// checked, and decoded by vorbisfile from there.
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

// Opens the file on apDecoder, which then owns the file's bytes (ov_clear frees them). False,
// with nothing left open, when the file does not open, when it fails the check of its pages and
// setup headers that runs before vorbisfile reads it (the refusal, with the file's name and the
// byte offset, goes to the engine's error log), or when the file is not mono or stereo or has
// more samples than an int holds.
bool OAL_OggOpen(const std::wstring& asPath, OggVorbis_File* apDecoder, cOAL_OggInfo& aInfo);
