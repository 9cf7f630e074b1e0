// The sound wrapper's samples and streams on OpenAL's null output. An input that starts like
// an Ogg page is read as ".ogg" (as a sample, and as a stream decoded piece by piece), any
// other as ".wav" (streams are Ogg only).
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Funcs.h"
#include "OALWrapper/OAL_Stream.h"

namespace
{
    bool Init()
    {
        // OpenAL reads its configuration once, when the first device opens.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The wrapper and OpenAL keep their files under HOME: the private folder here.
        setenv("HOME", vyrfuzz::Folder().c_str(), 1);
        OAL_SetupLogging(false);
        cOAL_Init_Params params;
        params.msDeviceName = "";
        params.mlMajorVersionReq = 1;
        params.mlMinorVersionReq = 0;
        params.mlOutputFreq = 22050;
        params.mbUseThread = false;
        params.mlUpdateFreq = 100;
        params.mlNumSourcesHint = 4;
        params.mbVoiceManagement = true;
        params.mlStreamingBufferSize = 4096;
        params.mlStreamingBufferCount = 4;
        if (!OAL_Init(params))
            std::abort();
        return true;
    }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static const bool bInit = Init();
    (void)bInit;
    const bool bOgg = alSize >= 4 && std::memcmp(apData, "OggS", 4) == 0;
    const std::string sPath = vyrfuzz::WriteInput(bOgg ? "input.ogg" : "input.wav", apData, alSize);
    const std::wstring sWide(sPath.begin(), sPath.end());
    if (cOAL_Sample* pSample = OAL_Sample_Load(sWide))
        OAL_Sample_Unload(pSample);
    if (!bOgg)
        return 0;
    if (cOAL_Stream* pStream = OAL_Stream_Load(sWide))
    {
        {
            cOAL_Buffer buffer(pStream);
            // Bounded: a stream of holes must not spin, and inputs are short.
            for (int i = 0; i < 256 && !pStream->GetEOF() && pStream->Stream(&buffer); ++i)
            {
            }
            pStream->Seek(0.5f, false);
            pStream->Stream(&buffer);
            (void)pStream->GetTime();
        }
        OAL_Stream_Unload(pStream);
    }
    return 0;
}
