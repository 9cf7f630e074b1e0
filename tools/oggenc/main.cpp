// vyr_oggenc: 16-bit PCM wave in, Ogg Vorbis out; the content build turns the generator's
// music into the streams the game plays with it.
//
//   vyr_oggenc [--serial N] [--quality Q] IN.wav OUT.ogg
//
// "-" reads the wave from stdin or writes the stream to stdout. The serial number (default 1)
// and quality (default 0.3, -0.1..1) are fixed by the caller, so a run gives the same bytes
// every time. OUT is replaced only when the whole stream was made.
//
// Exit status: 0 written, 1 the input could not be read or encoded, or OUT not written (one
// line on stderr), 2 bad usage.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VorbisEncode.h"
#include "WavReader.h"

using namespace vyroggenc;

namespace
{
    int Usage(const char* asWhy)
    {
        std::fprintf(stderr,
                     "vyr_oggenc: %s\nusage: vyr_oggenc [--serial N] [--quality Q] IN.wav "
                     "OUT.ogg (\"-\" for stdin/stdout)\n",
                     asWhy);
        return 2;
    }

    int Fail(const std::string& asWhat)
    {
        std::fprintf(stderr, "vyr_oggenc: %s\n", asWhat.c_str());
        return 1;
    }

    bool ReadAll(FILE* apFile, std::vector<unsigned char>& avData)
    {
        unsigned char vBuffer[65536];
        size_t lRead;
        while ((lRead = std::fread(vBuffer, 1, sizeof(vBuffer), apFile)) > 0)
            avData.insert(avData.end(), vBuffer, vBuffer + lRead);
        return !std::ferror(apFile);
    }

    bool WriteAll(FILE* apFile, const std::vector<unsigned char>& avData)
    {
        return std::fwrite(avData.data(), 1, avData.size(), apFile) == avData.size() &&
               std::fflush(apFile) == 0;
    }

    bool ParseSerial(const char* asText, uint32_t& alSerial)
    {
        if (!*asText || *asText == '-')
            return false;
        errno = 0;
        char* pEnd = nullptr;
        const unsigned long long lValue = std::strtoull(asText, &pEnd, 0);
        if (errno || *pEnd || lValue > 0xffffffffull)
            return false;
        alSerial = static_cast<uint32_t>(lValue);
        return true;
    }

    bool ParseQuality(const char* asText, float& afQuality)
    {
        errno = 0;
        char* pEnd = nullptr;
        const float fValue = std::strtof(asText, &pEnd);
        if (errno || pEnd == asText || *pEnd || !(fValue >= -0.1f && fValue <= 1.0f))
            return false;
        afQuality = fValue;
        return true;
    }
} // namespace

int main(int argc, char** argv)
{
    cEncodeOptions options;
    std::vector<std::string> vFiles;
    for (int i = 1; i < argc; ++i)
    {
        const std::string sArg = argv[i];
        if (sArg == "--serial" || sArg == "--quality")
        {
            if (i + 1 >= argc)
                return Usage((sArg + " needs a value").c_str());
            const char* sValue = argv[++i];
            if (sArg == "--serial" && !ParseSerial(sValue, options.mlSerial))
                return Usage("--serial takes a number from 0 to 4294967295");
            if (sArg == "--quality" && !ParseQuality(sValue, options.mfQuality))
                return Usage("--quality takes a number from -0.1 to 1");
        }
        else if (sArg.size() > 1 && sArg[0] == '-')
            return Usage(("unknown option " + sArg).c_str());
        else
            vFiles.push_back(sArg);
    }
    if (vFiles.size() != 2)
        return Usage("give one input and one output");
    const std::string& sIn = vFiles[0];
    const std::string& sOut = vFiles[1];

    std::vector<unsigned char> vWave;
    if (sIn == "-")
    {
        if (!ReadAll(stdin, vWave))
            return Fail("could not read stdin");
    }
    else
    {
        FILE* pIn = std::fopen(sIn.c_str(), "rb");
        if (!pIn)
            return Fail("could not open " + sIn + ": " + std::strerror(errno));
        const bool bRead = ReadAll(pIn, vWave);
        std::fclose(pIn);
        if (!bRead)
            return Fail("could not read " + sIn);
    }

    cPcm pcm;
    std::string sError;
    if (!ReadWav(vWave.data(), vWave.size(), pcm, sError))
        return Fail(sIn + ": " + sError);
    std::vector<unsigned char> vOgg;
    if (!EncodeVorbis(pcm, options, vOgg, sError))
        return Fail(sIn + ": " + sError);

    if (sOut == "-")
        return WriteAll(stdout, vOgg) ? 0 : Fail("could not write stdout");

    // Written beside the target and moved over it, so a failed run leaves the old file.
    const std::string sTemp = sOut + ".tmp";
    FILE* pOut = std::fopen(sTemp.c_str(), "wb");
    if (!pOut)
        return Fail("could not create " + sTemp + ": " + std::strerror(errno));
    const bool bWritten = WriteAll(pOut, vOgg);
    if (std::fclose(pOut) != 0 || !bWritten || std::rename(sTemp.c_str(), sOut.c_str()) != 0)
    {
        std::remove(sTemp.c_str());
        return Fail("could not write " + sOut);
    }
    return 0;
}
