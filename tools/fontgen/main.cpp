// vyr_fontgen: a scalable font in, the engine's bitmap font out (the .fnt and its one page).
// The content build makes the game's and the GUI's fonts with it.
//
//   vyr_fontgen --size PX --face NAME --chars LIST FONT.ttf OUT.fnt OUT.tga
//
// LIST is codes and ranges, e.g. "32-126,160-255". The .fnt names the page by OUT.tga's file
// name, so both go into the same folder. Outputs are written whole or not at all.
//
// Exit status: 0 written, 1 the font could not be rasterized or a file not written (one line on
// stderr), 2 bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FontRaster.h"

using namespace vyrfontgen;

namespace
{
    int Usage(const char* asWhy)
    {
        std::fprintf(stderr,
                     "vyr_fontgen: %s\nusage: vyr_fontgen --size PX --face NAME --chars LIST "
                     "FONT.ttf OUT.fnt OUT.tga\n",
                     asWhy);
        return 2;
    }

    bool WriteWhole(const std::string& asPath, const void* apData, size_t alSize)
    {
        const std::string sTemp = asPath + ".part";
        FILE* pFile = std::fopen(sTemp.c_str(), "wb");
        if (pFile == nullptr)
            return false;
        bool bOk = std::fwrite(apData, 1, alSize, pFile) == alSize;
        bOk = std::fclose(pFile) == 0 && bOk;
        if (bOk && std::rename(sTemp.c_str(), asPath.c_str()) == 0)
            return true;
        std::remove(sTemp.c_str());
        return false;
    }

    std::string FileName(const std::string& asPath)
    {
        const size_t lSlash = asPath.find_last_of('/');
        return lSlash == std::string::npos ? asPath : asPath.substr(lSlash + 1);
    }
} // namespace

int main(int argc, char** argv)
{
    int lSize = 0;
    std::string sFace, sChars;
    std::vector<std::string> vFiles;
    for (int i = 1; i < argc; ++i)
    {
        const std::string sArg = argv[i];
        if ((sArg == "--size" || sArg == "--face" || sArg == "--chars") && i + 1 < argc)
        {
            const std::string sValue = argv[++i];
            if (sArg == "--size")
            {
                char* pEnd = nullptr;
                lSize = static_cast<int>(std::strtol(sValue.c_str(), &pEnd, 10));
                if (pEnd == sValue.c_str() || *pEnd != 0)
                    return Usage("--size wants a number");
            }
            else if (sArg == "--face")
            {
                sFace = sValue;
            }
            else
            {
                sChars = sValue;
            }
        }
        else if (sArg.size() > 1 && sArg[0] == '-')
        {
            return Usage(("unknown option " + sArg).c_str());
        }
        else
        {
            vFiles.push_back(sArg);
        }
    }
    if (vFiles.size() != 3)
        return Usage("wants a font and two outputs");
    if (lSize <= 0)
        return Usage("--size is missing");
    // The face name goes into an XML attribute as it stands.
    if (sFace.empty() || sFace.find_first_of("\"<>&") != std::string::npos)
        return Usage("--face wants a name without quotes or markup");
    std::vector<uint32_t> vCodes;
    if (!ParseCharList(sChars, vCodes))
        return Usage("--chars wants codes and ranges such as 32-126,160-255");

    BitmapFont font;
    std::string sError;
    if (!Rasterize(vFiles[0], lSize, sFace, vCodes, font, sError))
    {
        std::fprintf(stderr, "vyr_fontgen: %s: %s\n", vFiles[0].c_str(), sError.c_str());
        return 1;
    }
    const std::string sXml = FontXml(font, FileName(vFiles[2]));
    const std::vector<uint8_t> vPage = PageTga(font);
    if (!WriteWhole(vFiles[2], vPage.data(), vPage.size()) ||
        !WriteWhole(vFiles[1], sXml.data(), sXml.size()))
    {
        std::fprintf(stderr, "vyr_fontgen: cannot write %s or %s\n", vFiles[1].c_str(),
                     vFiles[2].c_str());
        return 1;
    }
    return 0;
}
