/*
 * Loads translated texts from XML into a two-level table, category name to entry name to wide
 * string, and looks them up by that pair. AddFromFile can run several times on one object; each
 * run adds to the same table, and a text already stored is kept, so files loaded earlier take
 * precedence. ConvertEntryText turns the raw element text into its final form at load time, which
 * leaves Translate with two map lookups. The maps hold owning pointers, freed in the two
 * destructors.
 */
#include "resources/LanguageFile.h"

#include <cstring>
#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Longest bracket tag looked at; "[u1114111]" needs 8.
        const size_t kMaxTagLength = 15;
    } // namespace

    cLanguageCategory::~cLanguageCategory()
    {
        STLMapDeleteAll(m_mapEntries);
    }

    cLanguageFile::cLanguageFile(iResourceDirAdder* apResources) : mpResources(apResources) {}

    cLanguageFile::~cLanguageFile()
    {
        STLMapDeleteAll(m_mapCategories);
    }

    //------------------------------------------------------------------

    bool cLanguageFile::AddFromFile(const tString& asFile, bool abAddResourceDirs)
    {
        TiXmlDocument xmlDoc;
        const TiXmlElement* pRoot = nullptr;
        const eXmlFileResult result = cXmlFile::Load(cString::To16Char(asFile), xmlDoc);
        // pRoot stays null both when the load fails and when the document has no root element, so
        // one test covers the two cases.
        if (result == eXmlFileResult::Loaded)
            pRoot = xmlDoc.RootElement();
        if (pRoot == nullptr)
        {
            Error("Couldn't load language file '%s'\n", asFile.c_str());
            if (xmlDoc.Error())
                Log("  %s in line %d, column %d\n", xmlDoc.ErrorDesc(), xmlDoc.ErrorRow(),
                    xmlDoc.ErrorCol());
            return false;
        }

        if (abAddResourceDirs)
        {
            const TiXmlElement* pResources = pRoot->FirstChildElement("RESOURCES");
            if (pResources == nullptr)
            {
                Warning("No resources element found in '%s'\n", asFile.c_str());
            }
            else
            {
                for (const TiXmlElement* pDir = pResources->FirstChildElement("Directory");
                     pDir != nullptr; pDir = pDir->NextSiblingElement("Directory"))
                {
                    tString sPath = cString::ToString(pDir->Attribute("Path"), "");
                    if (sPath.empty())
                        continue;
                    bool bAddSubDirs = cString::ToBool(pDir->Attribute("AddSubDirs"), true);
                    // One leading slash or backslash is dropped, which turns "/maps/" into
                    // "maps/", a path that is no longer rooted.
                    if (sPath[0] == '/' || sPath[0] == '\\')
                        sPath = sPath.substr(1);
                    if (mpResources != nullptr)
                        mpResources->AddResourceDir(cString::To16Char(sPath), bAddSubDirs, "*.*");
                }
            }
        }

        for (const TiXmlElement* pCatElem = pRoot->FirstChildElement("CATEGORY");
             pCatElem != nullptr; pCatElem = pCatElem->NextSiblingElement("CATEGORY"))
        {
            const char* pCatName = pCatElem->Attribute("Name");
            if (pCatName == nullptr)
                continue;

            cLanguageCategory* pCategory = nullptr;
            tLanguageCategoryMapIt catIt = m_mapCategories.find(pCatName);
            // A category that appears twice, in one file or across files, is extended rather than
            // replaced.
            if (catIt != m_mapCategories.end())
            {
                pCategory = catIt->second;
            }
            else
            {
                pCategory = new cLanguageCategory();
                m_mapCategories.insert(tLanguageCategoryMap::value_type(pCatName, pCategory));
            }

            for (const TiXmlElement* pEntryElem = pCatElem->FirstChildElement("Entry");
                 pEntryElem != nullptr; pEntryElem = pEntryElem->NextSiblingElement("Entry"))
            {
                const char* pEntryName = pEntryElem->Attribute("Name");
                if (pEntryName == nullptr)
                    continue;
                // The first text stored under a name wins. The test comes before the allocation,
                // so a duplicate leaves nothing to free, and references handed out by Translate
                // keep pointing at unchanged text.
                if (pCategory->m_mapEntries.find(pEntryName) != pCategory->m_mapEntries.end())
                    continue;

                cLanguageEntry* pEntry = new cLanguageEntry();
                pEntry->mwsText = ConvertEntryText(pEntryElem->GetText());
                pCategory->m_mapEntries.insert(tLanguageEntryMap::value_type(pEntryName, pEntry));
            }
        }
        return true;
    }

    // The returned reference points into the table or at mwsEmpty, so it must not be used after
    // this object is destroyed. A failed lookup logs a warning and gives mwsEmpty.
    const tWString& cLanguageFile::Translate(const tString& asCat, const tString& asName)
    {
        tLanguageCategoryMapIt catIt = m_mapCategories.find(asCat);
        if (catIt == m_mapCategories.end())
        {
            Warning("Could not find language file category '%s'\n", asCat.c_str());
            return mwsEmpty;
        }

        tLanguageEntryMap& mapEntries = catIt->second->m_mapEntries;
        tLanguageEntryMapIt entryIt = mapEntries.find(asName);
        if (entryIt == mapEntries.end())
        {
            Warning("Could not find language file entry '%s'\n", asName.c_str());
            return mwsEmpty;
        }
        return entryIt->second->mwsText;
    }

    //------------------------------------------------------------------

    tWString cLanguageFile::ConvertEntryText(const char* apText)
    {
        // Each pass of the loop consumes at least one byte, so it ends on malformed text too. A
        // null pointer, which TinyXML's GetText returns for an element with no text, gives an
        // empty string.
        tWString wsText;
        if (apText == nullptr)
            return wsText;

        const unsigned char* pText = reinterpret_cast<const unsigned char*>(apText);
        const size_t lLength = strlen(apText);
        size_t i = 0;
        while (i < lLength)
        {
            const unsigned char c = pText[i];
            if (c == '[')
            {
                tString sTag;
                size_t lEnd = i + 1;
                // The scan stops at the closing bracket, at the end of the text or after 15
                // characters, so a stray bracket doesn't cause a search through all the remaining
                // text.
                while (lEnd < lLength && pText[lEnd] != ']' && sTag.size() < kMaxTagLength)
                {
                    sTag += static_cast<char>(pText[lEnd]);
                    ++lEnd;
                }
                // Only a closed tag counts; anything else leaves the bracket as text.
                const bool bClosed = lEnd < lLength && pText[lEnd] == ']';
                if (bClosed && sTag == "br")
                {
                    wsText += L'\n';
                    i = lEnd + 1;
                    continue;
                }
                if (bClosed && sTag.empty() == false && sTag[0] == 'u')
                {
                    // The digits after the u are a character code: "[u233]" leaves "233" for ToInt
                    // and appends character 233, é.
                    wsText += static_cast<wchar_t>(cString::ToInt(sTag.c_str() + 1, 0));
                    i = lEnd + 1;
                    continue;
                }
                // Just the bracket is emitted and i moves on by one, so the characters after it
                // are converted normally: "[note]" comes out unchanged.
                wsText += L'[';
                ++i;
            }
            else if (c < 0x80)
            {
                wsText += static_cast<wchar_t>(c);
                ++i;
            }
            else if (i + 1 < lLength)
            {
                // Joins a two-byte UTF-8 sequence, five bits from the first byte and six from the
                // second. For é, bytes C3 A9, this is (3 << 6) | 0x29 = 0xE9.
                wsText += static_cast<wchar_t>(((c & 0x1F) << 6) | (pText[i + 1] & 0x3F));
                i += 2;
            }
            else
            {
                // A lead byte with nothing after it: keep its own code rather than read on.
                wsText += static_cast<wchar_t>(c);
                ++i;
            }
        }
        return wsText;
    }
} // namespace vyr
