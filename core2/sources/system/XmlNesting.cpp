#include "system/XmlNesting.h"

#include <cstring>
#include <vector>

#include "system/Platform.h"

namespace vyr
{
    namespace
    {
        // Index just past the first occurrence of apEnd at or after alPos, or alSize.
        size_t SkipPast(const char* apText, size_t alSize, size_t alPos, const char* apEnd)
        {
            const size_t lEndLen = std::strlen(apEnd);
            for (size_t i = alPos; i + lEndLen <= alSize; ++i)
            {
                if (std::memcmp(apText + i, apEnd, lEndLen) == 0)
                    return i + lEndLen;
            }
            return alSize;
        }

        bool StartsWith(const char* apText, size_t alSize, size_t alPos, const char* apPrefix)
        {
            const size_t lLen = std::strlen(apPrefix);
            return alPos + lLen <= alSize && std::memcmp(apText + alPos, apPrefix, lLen) == 0;
        }
    } // namespace

    int cXmlNesting::MaxDepth(const char* apText, size_t alSize)
    {
        if (apText == nullptr)
            return 0;
        int lDepth = 0;
        int lMax = 0;
        size_t i = 0;
        while (i < alSize)
        {
            if (apText[i] != '<')
            {
                ++i;
                continue;
            }
            if (StartsWith(apText, alSize, i, "<!--"))
            {
                i = SkipPast(apText, alSize, i + 4, "-->");
                continue;
            }
            if (StartsWith(apText, alSize, i, "<![CDATA["))
            {
                i = SkipPast(apText, alSize, i + 9, "]]>");
                continue;
            }
            if (StartsWith(apText, alSize, i, "<?") || StartsWith(apText, alSize, i, "<!"))
            {
                i = SkipPast(apText, alSize, i + 2, ">");
                continue;
            }

            const bool bClosing = StartsWith(apText, alSize, i, "</");
            // To the end of the tag; '>' inside a quoted value does not end it.
            char cQuote = 0;
            size_t j = i + 1;
            for (; j < alSize; ++j)
            {
                const char c = apText[j];
                if (cQuote != 0)
                {
                    if (c == cQuote)
                        cQuote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    cQuote = c;
                }
                else if (c == '>')
                {
                    break;
                }
            }
            const bool bEmpty = j < alSize && j > i + 1 && apText[j - 1] == '/';
            if (bClosing)
            {
                if (lDepth > 0)
                    --lDepth;
            }
            else if (!bEmpty)
            {
                ++lDepth;
                if (lDepth > lMax)
                    lMax = lDepth;
            }
            i = j + 1;
        }
        return lMax;
    }

    int cXmlNesting::FileMaxDepth(FILE* apFile)
    {
        if (apFile == nullptr || std::fseek(apFile, 0, SEEK_SET) != 0)
            return -1;
        std::vector<char> vText;
        char vChunk[65536];
        size_t lRead = 0;
        while ((lRead = std::fread(vChunk, 1, sizeof(vChunk), apFile)) > 0)
            vText.insert(vText.end(), vChunk, vChunk + lRead);
        const bool bReadOk = std::ferror(apFile) == 0;
        if (std::fseek(apFile, 0, SEEK_SET) != 0 || !bReadOk)
            return -1;
        return MaxDepth(vText.data(), vText.size());
    }

    int cXmlNesting::FileMaxDepth(const tWString& asPath)
    {
        FILE* pFile = cPlatform::OpenFile(asPath, L"rb");
        if (pFile == nullptr)
            return -1;
        const int lDepth = FileMaxDepth(pFile);
        std::fclose(pFile);
        return lDepth;
    }

    bool cXmlNesting::FileWithin(FILE* apFile, int alMaxDepth)
    {
        const int lDepth = FileMaxDepth(apFile);
        return lDepth >= 0 && lDepth <= alMaxDepth;
    }

    bool cXmlNesting::FileWithin(const tWString& asPath, int alMaxDepth)
    {
        const int lDepth = FileMaxDepth(asPath);
        return lDepth >= 0 && lDepth <= alMaxDepth;
    }
} // namespace vyr
