#include "QualityChooser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <tinyxml.h>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

using namespace vyr;

namespace
{
    bool IsLetter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '*';
    }
    bool IsNumberChar(char c)
    {
        return (c >= '0' && c <= '9') || c == '?';
    }

    // Prefix letters, number, suffix letters; the scan stops at anything else.
    struct cCodeParts
    {
        tString msPrefix, msNumber, msSuffix;
    };

    cCodeParts SplitCode(const tString& asText)
    {
        cCodeParts parts;
        for (char c : asText)
        {
            if (IsLetter(c))
                (parts.msNumber.empty() ? parts.msPrefix : parts.msSuffix) += c;
            else if (IsNumberChar(c) && parts.msSuffix.empty())
                parts.msNumber += c;
            else
                break;
        }
        return parts;
    }

    // A code part with '*' compares over its own length; one without must be as long.
    bool LettersMatch(const tString& asCode, const tString& asToken)
    {
        const bool bWild = asCode.find('*') != tString::npos;
        if (!bWild && asCode.size() != asToken.size())
            return false;
        if (asCode.size() > asToken.size())
            return false;
        for (size_t i = 0; i < asCode.size(); ++i)
            if (asCode[i] != '*' && asCode[i] != asToken[i])
                return false;
        return true;
    }

    // Digits only, at most nine, so the value always fits.
    int NumberValue(const tString& asNumber)
    {
        int lValue = 0;
        for (size_t i = 0; i < asNumber.size() && i < 9; ++i)
            lValue = lValue * 10 + (asNumber[i] == '?' ? 0 : asNumber[i] - '0');
        return lValue;
    }

    bool ParseRating(const char* apText, int& alRating)
    {
        if (apText == nullptr || *apText == 0)
            return false;
        errno = 0;
        char* pEnd = nullptr;
        const long lValue = std::strtol(apText, &pEnd, 10);
        if (errno != 0 || *pEnd != 0 || lValue < INT_MIN || lValue > INT_MAX)
            return false;
        alRating = static_cast<int>(lValue);
        return true;
    }
} // namespace

cVideoCardModel::cVideoCardModel(const tString& asName)
    : msModelName(cString::ToLowerCase(asName)), mvWords(cQualityChooser::Tokens(msModelName))
{
}

cVideoCardSeries::cVideoCardSeries(cVideoCardModel* apModel, const tString& asCode, int alRating)
    : mpModel(apModel), msCode(cString::ToLowerCase(asCode)), mlRating(alRating)
{
}

tString cVideoCardSeries::ToString() const
{
    return mpModel->msModelName + " " + msCode;
}

int cVideoCardSeries::GetNumericDifference(const tString& asNumber) const
{
    const int lDiff = NumberValue(asNumber) - NumberValue(SplitCode(msCode).msNumber);
    return lDiff < 0 ? -lDiff : lDiff;
}

cQualityChooser::cQualityChooser(const tString& asDatabaseFile)
    : msDatabaseFile(asDatabaseFile), mbLoaded(false), mpCurrentModel(nullptr),
      mpExactSeries(nullptr), mpClosestSeries(nullptr)
{
    BuildDatabase();
}

cQualityChooser::~cQualityChooser()
{
    for (auto& entry : m_mapModelSeries)
    {
        for (cVideoCardSeries* pSeries : entry.second)
            delete pSeries;
        delete entry.first;
    }
}

tStringVec cQualityChooser::Tokens(const tString& asText)
{
    tStringVec vOut;
    tString sWord;
    for (char c : asText)
    {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == ',')
        {
            if (!sWord.empty())
                vOut.push_back(sWord);
            sWord.clear();
        }
        else
            sWord += c;
    }
    if (!sWord.empty())
        vOut.push_back(sWord);
    return vOut;
}

bool cQualityChooser::ModelComparator(const cVideoCardModel* apA, const cVideoCardModel* apB)
{
    return apA->mvWords.size() > apB->mvWords.size();
}

void cQualityChooser::BuildDatabase()
{
    TiXmlDocument doc;
    const eXmlFileResult result = cXmlFile::Load(cString::To16Char(msDatabaseFile), doc);
    TiXmlElement* pModels = nullptr;
    if (result == eXmlFileResult::Loaded && doc.RootElement() != nullptr)
        pModels = doc.RootElement()->FirstChildElement("Models");
    if (pModels == nullptr)
    {
        Error("Could not parse the card database '%s': %s\n", msDatabaseFile.c_str(),
              result == eXmlFileResult::Loaded ? "no Models element" : "not a readable XML file");
        cPlatform::CreateMessageBox(eMsgBoxType_Warning, L"Error Parsing Card Database",
                                    L"Could not parse the card database");
        return;
    }
    mbLoaded = true;
    for (TiXmlElement* pModelElem = pModels->FirstChildElement(); pModelElem != nullptr;
         pModelElem = pModelElem->NextSiblingElement())
    {
        const char* pName = pModelElem->Attribute("Name");
        cVideoCardModel* pModel = new cVideoCardModel(pName ? pName : "");
        // A model without words would match every renderer name.
        if (pModel->mvWords.empty())
        {
            Warning("Card database '%s' line %d: a model without a name is left out\n",
                    msDatabaseFile.c_str(), pModelElem->Row());
            delete pModel;
            continue;
        }
        std::vector<cVideoCardSeries*>& vSeries = m_mapModelSeries[pModel];
        for (TiXmlElement* pSeriesElem = pModelElem->FirstChildElement(); pSeriesElem != nullptr;
             pSeriesElem = pSeriesElem->NextSiblingElement())
        {
            const char* pCode = pSeriesElem->Attribute("Code");
            if (pCode == nullptr || *pCode == 0)
            {
                Warning("Card database '%s' line %d: a series without a code is left out\n",
                        msDatabaseFile.c_str(), pSeriesElem->Row());
                continue;
            }
            int lRating = kNotListed;
            if (!ParseRating(pSeriesElem->Attribute("Rating"), lRating))
                lRating = kNotListed;
            vSeries.push_back(new cVideoCardSeries(pModel, pCode, lRating));
        }
        mvModels.push_back(pModel);
    }
    std::stable_sort(mvModels.begin(), mvModels.end(), ModelComparator);
    Log("Card database '%s': %d models\n", msDatabaseFile.c_str(),
        static_cast<int>(mvModels.size()));
}

int cQualityChooser::GetQualityRatingByCardString(const tString& asCardString,
                                                  tString& asClosestMatch)
{
    tStringVec vTokens = Tokens(cString::ToLowerCase(asCardString));
    ParseSeries(vTokens);
    if (mpExactSeries)
        return mpExactSeries->mlRating;
    if (mpClosestSeries)
    {
        asClosestMatch = mpClosestSeries->ToString();
        return mpClosestSeries->mlRating;
    }
    return kNotListed;
}

void cQualityChooser::ParseModel(tStringVec& avTokens)
{
    mpCurrentModel = nullptr;
    for (cVideoCardModel* pModel : mvModels)
    {
        bool bAll = true;
        for (const tString& sWord : pModel->mvWords)
            if (std::find(avTokens.begin(), avTokens.end(), sWord) == avTokens.end())
                bAll = false;
        if (!bAll)
            continue;
        mpCurrentModel = pModel;
        for (const tString& sWord : pModel->mvWords)
            avTokens.erase(std::remove(avTokens.begin(), avTokens.end(), sWord), avTokens.end());
        return;
    }
}

void cQualityChooser::ParseSeries(tStringVec& avTokens)
{
    mpExactSeries = nullptr;
    mpClosestSeries = nullptr;
    ParseModel(avTokens);
    if (mpCurrentModel == nullptr)
        return;
    const std::vector<cVideoCardSeries*>& vSeries = m_mapModelSeries[mpCurrentModel];
    for (const tString& sToken : avTokens)
    {
        const cCodeParts token = SplitCode(sToken);
        const int lN = static_cast<int>(token.msNumber.size());
        // Numbers are compared over their first nine digits: any distance is close beyond.
        const int lThreshold =
            lN == 0 ? 0 : (lN > 9 ? INT_MAX : static_cast<int>(2.0f * std::pow(10.0f, lN - 1)));
        for (cVideoCardSeries* pSeries : vSeries)
        {
            // The code is split by its own runs, so a letters-only token only meets codes
            // without a number.
            const cCodeParts code = SplitCode(pSeries->msCode);
            if (!LettersMatch(code.msPrefix, token.msPrefix) ||
                !LettersMatch(code.msSuffix, token.msSuffix))
                continue;
            if (code.msNumber.size() != token.msNumber.size())
                continue;
            size_t lPos = 0;
            while (lPos < code.msNumber.size() &&
                   (code.msNumber[lPos] == '?' || code.msNumber[lPos] == token.msNumber[lPos]))
                ++lPos;
            if (lPos == code.msNumber.size())
            {
                mpExactSeries = pSeries;
                return;
            }
            if (pSeries->GetNumericDifference(token.msNumber) < lThreshold)
                mpClosestSeries = pSeries;
        }
    }
}
