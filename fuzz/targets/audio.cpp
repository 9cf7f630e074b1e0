// The sound wrapper's samples and streams on OpenAL's null output. An input that starts like
// an Ogg page is read as ".ogg" (as a sample, and as a stream sought and decoded as a voice
// plays it), any other as ".wav" (streams are Ogg only).
#include <cstdlib>
#include <cstring>
#include <string>

#include <ogg/ogg.h>

#include "FuzzSupport.h"
#include "OALWrapper/OAL_Buffer.h"
#include "OALWrapper/OAL_Funcs.h"
#include "OALWrapper/OAL_Helper.h"
#include "OALWrapper/OAL_Stream.h"

namespace
{
    // The wrapper's refusals of damaged files, one for nearly every input.
    void DropEngineError(const char*) {}

    bool Init()
    {
        OAL_SetEngineErrorFunc(DropEngineError);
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

    // Gives every whole page of an Ogg input its checksum again. libogg skips a page whose
    // checksum is wrong, and nearly every mutation makes it wrong, so without this the
    // mutations would end at the page reader and never reach the decoder.
    void FixPageChecksums(uint8_t* apData, size_t alSize)
    {
        size_t lPos = 0;
        while (lPos + 27 <= alSize)
        {
            if (std::memcmp(apData + lPos, "OggS", 4) != 0)
            {
                ++lPos;
                continue;
            }
            const size_t lHeader = 27 + static_cast<size_t>(apData[lPos + 26]);
            if (lPos + lHeader > alSize)
                return;
            size_t lBody = 0;
            for (size_t i = 27; i < lHeader; ++i)
                lBody += apData[lPos + i];
            // A page cut short by the end of the input is never read whole.
            if (lPos + lHeader + lBody > alSize)
                return;
            ogg_page page = {apData + lPos, static_cast<long>(lHeader), apData + lPos + lHeader,
                             static_cast<long>(lBody)};
            ogg_page_checksum_set(&page);
            lPos += lHeader + lBody;
        }
    }
} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* apData, size_t alSize, size_t alMaxSize);

// One mutation in eight keeps the checksums as they fell, so that pages the reader skips as
// holes stay covered too.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* apData, size_t alSize, size_t alMaxSize,
                                          unsigned int alSeed)
{
    const size_t lSize = LLVMFuzzerMutate(apData, alSize, alMaxSize);
    if (alSeed % 8 != 0 && lSize >= 4 && std::memcmp(apData, "OggS", 4) == 0)
        FixPageChecksums(apData, lSize);
    return lSize;
}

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
            // As a voice plays it: the seek to the start that binds it, the pieces to the end,
            // a resume to the middle, and the seek back to the start of a loop.
            pStream->Seek(0, true);
            // Bounded: a stream of holes must not spin, and inputs are short.
            for (int i = 0; i < 256 && !pStream->GetEOF() && pStream->Stream(&buffer); ++i)
            {
            }
            pStream->Seek(0.5f, true);
            pStream->Stream(&buffer);
            pStream->Seek(0, false);
            pStream->Stream(&buffer);
            (void)pStream->GetTime();
        }
        OAL_Stream_Unload(pStream);
    }
    return 0;
}
