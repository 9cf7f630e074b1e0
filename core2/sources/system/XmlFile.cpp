#include "system/XmlFile.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    void cXmlFile::Normalize(std::string& asText)
    {
        asText.resize(std::strlen(asText.c_str()));
        // Most files have no CR at all: nothing moves before the first one.
        const void* pFirstCR = std::memchr(asText.data(), '\r', asText.size());
        if (pFirstCR == nullptr)
            return;
        size_t lOut = static_cast<size_t>(static_cast<const char*>(pFirstCR) - asText.data());
        for (size_t i = lOut; i < asText.size(); ++i)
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

    namespace
    {
        // A plain file its stream has not touched yet is read with its descriptor, at its
        // size: the stream would allocate a buffer and seek three times for the same bytes.
        // The stream is left where it was, at the start. False, with nothing read, when the
        // stream must do the reading.
        bool ReadUntouchedFile(FILE* apFile, std::string& asText, bool& abOk)
        {
            const int lFd = fileno(apFile);
            struct stat fileStat
            {
            };
            if (__fbufsize(apFile) != 0 || lFd < 0 || fstat(lFd, &fileStat) != 0 ||
                !S_ISREG(fileStat.st_mode))
                return false;
            // Room for the parser's padding, and whatever a growing file still holds is
            // appended.
            asText.reserve(static_cast<size_t>(fileStat.st_size) + 8);
            asText.resize(static_cast<size_t>(fileStat.st_size));
            size_t lDone = 0;
            char vChunk[4096];
            abOk = true;
            for (;;)
            {
                const bool bInText = lDone < asText.size();
                char* pDest = bInText ? &asText[lDone] : vChunk;
                const size_t lWant = bInText ? asText.size() - lDone : sizeof(vChunk);
                const ssize_t lRead = pread(lFd, pDest, lWant, static_cast<off_t>(lDone));
                if (lRead < 0 && errno == EINTR)
                    continue;
                if (lRead <= 0)
                {
                    abOk = lRead == 0;
                    break;
                }
                if (!bInText)
                    asText.append(vChunk, static_cast<size_t>(lRead));
                lDone += static_cast<size_t>(lRead);
            }
            asText.resize(lDone);
            return true;
        }
    } // namespace

    bool cXmlFile::ReadText(FILE* apFile, std::string& asText)
    {
        asText.clear();
        if (apFile == nullptr)
            return false;
        bool bOk = false;
        if (ReadUntouchedFile(apFile, asText, bOk))
        {
            if (!bOk)
                return false;
            Normalize(asText);
            return true;
        }
        if (std::fseek(apFile, 0, SEEK_SET) != 0)
            return false;
        // Read straight into the text at its size (with room for the parser's padding), then
        // whatever a growing file still holds.
        long lSize = -1;
        if (std::fseek(apFile, 0, SEEK_END) == 0)
            lSize = std::ftell(apFile);
        if (std::fseek(apFile, 0, SEEK_SET) != 0)
            return false;
        if (lSize > 0)
        {
            asText.reserve(static_cast<size_t>(lSize) + 8);
            asText.resize(static_cast<size_t>(lSize));
            asText.resize(std::fread(&asText[0], 1, static_cast<size_t>(lSize), apFile));
        }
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

    namespace
    {
        bool DepthWithin(int alDepth, int alMaxDepth, const tString& asName)
        {
            if (alDepth <= alMaxDepth)
                return true;
            Warning("XML file '%s' nests its elements %d deep, deeper than %d: not parsed\n",
                    asName.c_str(), alDepth, alMaxDepth);
            return false;
        }
    } // namespace

    bool cXmlFile::NestsWithin(const tWString& asPath, int alMaxDepth)
    {
        const int lDepth = cXmlNesting::FileMaxDepth(asPath);
        return lDepth >= 0 && DepthWithin(lDepth, alMaxDepth, cString::To8Char(asPath));
    }

    eXmlFileResult cXmlFile::Parse(std::string asText, const tString& asName, TiXmlDocument& aDoc,
                                   int* apDepth, int alMaxDepth, const cXmlLeaveOut* apLeaveOut)
    {
        aDoc.Clear();
        aDoc.ClearError();
        Normalize(asText);
        tXmlTextRanges vLeftOut;
        const cXmlScan scan =
            cXmlNesting::Scan(asText.data(), asText.size(), apLeaveOut, &vLeftOut);
        if (apDepth != nullptr)
            *apDepth = scan.mlDepth;
        if (!DepthWithin(scan.mlDepth, alMaxDepth, asName))
            return eXmlFileResult::TooDeep;
        // TinyXML takes a UTF-8 sequence's length from its lead byte and may step up to three
        // bytes past the end of a cut-off text: the padding keeps it on NULs.
        if (!vLeftOut.empty())
        {
            std::string sKept;
            sKept.reserve(asText.size() + 4);
            size_t lFrom = 0;
            for (const auto& range : vLeftOut)
            {
                sKept.append(asText, lFrom, range.first - lFrom);
                lFrom = range.second;
            }
            sKept.append(asText, lFrom, std::string::npos);
            sKept.append(4, '\0');
            aDoc.Parse(sKept.c_str());
            if (!aDoc.Error())
                return eXmlFileResult::Loaded;
            // An error the scan let pass (an end tag of another name): the whole text is
            // parsed, so the error is placed where it is in the file.
            aDoc.Clear();
            aDoc.ClearError();
        }
        if (scan.mlReadEnd < asText.size())
        {
            // TinyXML stops at an error there: only what it reads is handed over, so a file
            // damaged early is refused with TinyXML's own error and place, however many tags
            // follow the damage.
            std::string sRead(asText, 0, scan.mlReadEnd);
            sRead.append(4, '\0');
            aDoc.Parse(sRead.c_str());
            if (aDoc.Error())
                return eXmlFileResult::NotParsed;
            // An error the scan saw and TinyXML does not meet: the whole text is parsed, once
            // it is within the limit counted as deep as it could be.
            aDoc.Clear();
            aDoc.ClearError();
            if (apDepth != nullptr)
                *apDepth = scan.mlWholeDepth;
            if (!DepthWithin(scan.mlWholeDepth, alMaxDepth, asName))
                return eXmlFileResult::TooDeep;
        }
        asText.append(4, '\0');
        aDoc.Parse(asText.c_str());
        return aDoc.Error() ? eXmlFileResult::NotParsed : eXmlFileResult::Loaded;
    }

    eXmlFileResult cXmlFile::Load(FILE* apFile, const tString& asName, TiXmlDocument& aDoc,
                                  int* apDepth, int alMaxDepth, const cXmlLeaveOut* apLeaveOut)
    {
        std::string sText;
        if (!ReadText(apFile, sText))
        {
            if (apDepth != nullptr)
                *apDepth = -1;
            return eXmlFileResult::NotOpened;
        }
        return Parse(std::move(sText), asName, aDoc, apDepth, alMaxDepth, apLeaveOut);
    }

    eXmlFileResult cXmlFile::Load(const tWString& asPath, TiXmlDocument& aDoc, int* apDepth,
                                  int alMaxDepth, const cXmlLeaveOut* apLeaveOut)
    {
        FILE* pFile = cPlatform::OpenFile(asPath, L"rb");
        if (pFile == nullptr)
        {
            if (apDepth != nullptr)
                *apDepth = -1;
            return eXmlFileResult::NotOpened;
        }
        const eXmlFileResult result =
            Load(pFile, cString::To8Char(asPath), aDoc, apDepth, alMaxDepth, apLeaveOut);
        std::fclose(pFile);
        return result;
    }
} // namespace vyr
