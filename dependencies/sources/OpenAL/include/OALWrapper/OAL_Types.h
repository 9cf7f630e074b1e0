#pragma once
// Shared enumerations and forward declarations of the OpenAL wrapper.
#include <list>
#include <string>
#include <vector>

enum eOAL_LogOutput
{
    eOAL_LogOutput_File = 0,
    eOAL_LogOutput_Console = 1,
    eOAL_LogOutput_None = 2,
};

// A message of level n is written when the configured level is n or higher.
enum eOAL_LogVerbose
{
    eOAL_LogVerbose_None = 0,
    eOAL_LogVerbose_Low = 1,
    eOAL_LogVerbose_Medium = 2,
    eOAL_LogVerbose_High = 3,
};

enum eOAL_LogMsg
{
    eOAL_LogMsg_Text = 0,
    eOAL_LogMsg_Command = 1,
    eOAL_LogMsg_Info = 2,
    eOAL_LogMsg_Error = 3,
};

enum eOAL_DistanceModel
{
    eOAL_DistanceModel_Inverse = 0,
    eOAL_DistanceModel_Inverse_Clamped = 1,
    eOAL_DistanceModel_Linear = 2,
    eOAL_DistanceModel_Linear_Clamped = 3,
    eOAL_DistanceModel_Exponent = 4,
    eOAL_DistanceModel_Exponent_Clamped = 5,
    eOAL_DistanceModel_None = 6,
};

enum eOAL_AudioDataType
{
    eOAL_AudioDataType_Sample = 1,
    eOAL_AudioDataType_Stream = 2,
};

enum eOAL_SourceParam
{
    eOAL_SourceParam_Gain = 0,
    eOAL_SourceParam_Pitch = 1,
    eOAL_SourceParam_Position = 2,
    eOAL_SourceParam_Velocity = 3,
    eOAL_SourceParam_Buffers = 4,
};

enum _eOALFilterType
{
    eOALFilterType_LowPass = 0,
    eOALFilterType_HighPass = 1,
    eOALFilterType_BandPass = 2,
    eOALFilterType_Null = 3,
};

// Source status of cOAL_Source::GetSourceStatus.
enum
{
    eOAL_SourceStatus_Free = 0,
    eOAL_SourceStatus_Busy = 1,
    eOAL_SourceStatus_BufferUnderrun = 2,
};

// The voice argument of the play functions that asks for any voice.
const int OAL_FREE = -3;
// Priority of a voice while a stream is bound: above every sample priority.
const unsigned int OAL_STREAM_PRIORITY = 256;

class cOAL_Device;
class cOAL_Source;
class cOAL_SourceManager;
class cOAL_SourceSend;
class iOAL_AudioData;
class cOAL_Buffer;
class cOAL_Sample;
class cOAL_Stream;
class cOAL_EFXManager;
class cOAL_EffectSlot;
class cOAL_Effect;
class cOAL_Effect_Reverb;
class cOAL_Filter;

typedef std::list<std::string> tStringList;
