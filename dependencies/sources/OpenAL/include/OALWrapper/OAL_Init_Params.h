#pragma once
// The start-up record that OAL_Init reads.
#include <string>

class cOAL_Init_Params
{
public:
    std::string msDeviceName = "NULL";
    int mlMajorVersionReq = 1;
    int mlMinorVersionReq = 1;
    int mlOutputFreq = 44100;
    bool mbUseThread = true;
    int mlUpdateFreq = 10;
    // -1 asks for as many as OpenAL gives (the device writes 4096 back).
    int mlNumSourcesHint = 32;
    bool mbVoiceManagement = true;
    int mlMonoSourcesHint = 0;
    int mlStereoSourcesHint = 0;
    // 0 keeps the current stream buffer size and count.
    int mlStreamingBufferSize = 0;
    int mlStreamingBufferCount = 0;
    bool mbUseEFX = false;
    int mlNumSlotsHint = 4;
    int mlNumSendsHint = 4;
    int mlSlotUpdateFreq = 15;
};
