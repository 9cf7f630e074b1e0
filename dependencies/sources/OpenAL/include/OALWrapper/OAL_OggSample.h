/*
 * Adds loading from an Ogg Vorbis file to cOAL_Sample and inherits the rest.
 */
#pragma once
#include "OAL_Sample.h"

class cOAL_OggSample : public cOAL_Sample
{
public:
    bool CreateFromFile(const std::wstring& asFilename) override;
};
