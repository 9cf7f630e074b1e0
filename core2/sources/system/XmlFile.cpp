#include "system/XmlFile.h"

#include <tinyxml.h>

#include <cstring>
#include <utility>

#include "system/Platform.h"

namespace vyr
{
    void cXmlFile::Normalize(std::string& asText)
    {
        asText.resize(std::strlen(asText.c_str()));
        size_t lOut = 0;
        for (size_t i = 0; i < asText.size(); ++i)
        {
            if (asText[i] == '\r')
            {
                asText[lOut++] = '\n';
                if (i + 1 < asText.size() && asText[i + 1] == '\n')
                    ++i;
            }
            else
            {
                asText[lOut++] = asText[i];
            }
        }
        asText.resize(lOut);
    }

    bool cXmlFile::ReadText(FILE* apFile, std::string& asText)
    {
        asText.clear();
        if (apFile == nullptr || std::fseek(apFile, 0, SEEK_SET) != 0)
            return false;
        char vChunk[65536];
        size_t lRead = 0;
        while ((lRead = std::fread(vChunk, 1, sizeof(vChunk), apFile)) > 0)
            asText.append(vChunk, lRead);
        const bool bReadOk = std::ferror(apFile) == 0;
        if (std::fseek(apFile, 0, SEEK_SET) != 0 || !bReadOk)
            return false;
        Normalize(asText);
        return true;
    }

    eXmlFileResult cXmlFile::Parse(std::string asText, TiXmlDocument& aDoc, int* apDepth,
                                   int alMaxDepth)
    {
        aDoc.Clear();
        aDoc.ClearError();
        Normalize(asText);
        const int lDepth = cXmlNesting::MaxDepth(asText.data(), asText.size());
        if (apDepth != nullptr)
            *apDepth = lDepth;
        if (lDepth > alMaxDepth)
            return eXmlFileResult::TooDeep;
        // TinyXML takes a UTF-8 sequence's length from its lead byte and may step up to three
        // bytes past the end of a cut-off text: the padding keeps it on NULs.
        asText.append(4, '\0');
        aDoc.Parse(asText.c_str());
        return aDoc.Error() ? eXmlFileResult::NotParsed : eXmlFileResult::Loaded;
    }

    eXmlFileResult cXmlFile::Load(FILE* apFile, TiXmlDocument& aDoc, int* apDepth, int alMaxDepth)
    {
        std::string sText;
        if (!ReadText(apFile, sText))
        {
            if (apDepth != nullptr)
                *apDepth = -1;
            return eXmlFileResult::NotOpened;
        }
        return Parse(std::move(sText), aDoc, apDepth, alMaxDepth);
    }

    eXmlFileResult cXmlFile::Load(const tWString& asPath, TiXmlDocument& aDoc, int* apDepth,
                                  int alMaxDepth)
    {
        FILE* pFile = cPlatform::OpenFile(asPath, L"rb");
        if (pFile == nullptr)
        {
            if (apDepth != nullptr)
                *apDepth = -1;
            return eXmlFileResult::NotOpened;
        }
        const eXmlFileResult result = Load(pFile, aDoc, apDepth, alMaxDepth);
        std::fclose(pFile);
        return result;
    }
} // namespace vyr
