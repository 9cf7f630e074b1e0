#pragma once
// Seeded damage to XML content files for the hostile-input sweeps. A valid document is parsed,
// one to three mutations are applied to its elements and attributes (values replaced by
// hostile ones, attributes or elements removed or doubled, elements or the root renamed), the
// result printed and, sometimes, cut short or given a doubled attribute as text. The same seed
// always gives the same text; the description names the seed and every step, for failure
// messages.
#include <tinyxml.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Mutation.h"
#include "TestSupport.h"

namespace vyrtest
{
    typedef cMutant cXmlMutant;

    // A text whose last characters claim more UTF-8 bytes than the file holds, next to an
    // unfinished entity: TinyXML steps past the end of such a text unless the reader pads it.
    // The over-read is caught under AddressSanitizer; elsewhere the file must just fail or load.
    inline std::string TextEndingInsideACharacter()
    {
        return std::string("<\rateteals><?xmlteririals><Mate>ria&\xff\xff\xff\xff\xff\x01"
                           "\xf8\x32\xff>$atzr") +
               std::string(69, '\xf4') + "i";
    }

    // Values no file should hold, or only at its limits: numbers out of range, not numbers,
    // wrong component counts, empty and very long texts.
    inline const std::vector<std::string>& HostileXmlValues()
    {
        static const std::vector<std::string> vValues = {
            "",
            " ",
            "0",
            "-0",
            "-1",
            "-1000000",
            "1e30",
            "-1e30",
            "3.5e38",
            "1e39",
            "-1e39",
            "1e-45",
            "1e-40",
            "nan",
            "-nan",
            "inf",
            "-inf",
            "nan nan",
            "inf -inf",
            "nan nan nan",
            "inf inf inf",
            "1e30 1e30 1e30",
            "-1e30 -1e30 -1e30",
            "nan nan nan nan",
            "1e30 1e30 1e30 1e30",
            "0 0",
            "0 0 0",
            "0 0 0 0",
            "-1 -1",
            "65536 65536",
            "100000 3",
            "2147483647",
            "-2147483648",
            "2147483647 2147483647",
            "4294967296",
            "99999999999999999999",
            "0x7fffffff",
            "abc",
            "1,2,3",
            "1 2",
            "1 2 3 4 5 6",
            "1 nan 2",
            "TRUE",
            "%s%s%s%n",
            "../../../../nowhere",
            std::string(5000, 'a'),
            std::string(400, '9'),
            "1 " + std::string(300, '7') + " 1",
        };
        return vValues;
    }

    // A document of the given root holding alDepth nested elements, closed or left open:
    // a reader that recurses per level runs out of stack on it.
    inline std::string DeeplyNestedXml(const std::string& asRoot, int alDepth, bool abClosed)
    {
        std::string sText = "<" + asRoot + ">";
        for (int i = 0; i < alDepth; ++i)
            sText += "<Node>";
        if (abClosed)
        {
            for (int i = 0; i < alDepth; ++i)
                sText += "</Node>";
            sText += "</" + asRoot + ">";
        }
        return sText;
    }

    class cXmlMutator
    {
    public:
        explicit cXmlMutator(std::string asValid) : msValid(std::move(asValid)) {}

        cXmlMutant Make(uint32_t alSeed) const
        {
            std::mt19937 rng(alSeed);
            std::ostringstream what;
            what << "seed " << alSeed << ":";

            TiXmlDocument doc;
            doc.Parse(msValid.c_str());
            if (doc.Error() || doc.RootElement() == nullptr)
                return {msValid, what.str() + " (the valid document does not parse)"};

            const int lSteps = 1 + static_cast<int>(rng() % 3);
            for (int i = 0; i < lSteps; ++i)
                Mutate(doc, rng, what);

            TiXmlPrinter printer;
            doc.Accept(&printer);
            std::string sText = printer.CStr();

            // Text damage the document model cannot express.
            const uint32_t lText = rng() % 10;
            if (lText == 0 && !sText.empty())
            {
                const size_t lCut = rng() % sText.size();
                sText.resize(lCut);
                what << " cut at byte " << lCut << ";";
            }
            else if (lText == 1)
            {
                const size_t lPos = sText.find("=\"");
                const size_t lStart = lPos == std::string::npos ? lPos : sText.rfind(' ', lPos);
                const size_t lEnd = lPos == std::string::npos ? lPos : sText.find('"', lPos + 2);
                if (lStart != std::string::npos && lEnd != std::string::npos)
                {
                    const std::string sAttr = sText.substr(lStart, lEnd + 1 - lStart);
                    sText.insert(lEnd + 1, sAttr);
                    what << " attribute" << sAttr << " doubled in the text;";
                }
            }
            return {sText, what.str()};
        }

        // Make for alNum seeds from alFirstSeed on, appended to avOut, each written to the file
        // <asPathPrefix><seed><asSuffix>. False when a file could not be written.
        bool WriteAll(const std::string& asPathPrefix, const std::string& asSuffix,
                      uint32_t alFirstSeed, int alNum, std::vector<cXmlMutant>& avOut) const
        {
            bool bWritten = true;
            for (int i = 0; i < alNum; ++i)
            {
                const uint32_t lSeed = alFirstSeed + static_cast<uint32_t>(i);
                avOut.push_back(Make(lSeed));
                bWritten &=
                    WriteFile(asPathPrefix + std::to_string(lSeed) + asSuffix, avOut.back().msText);
            }
            return bWritten;
        }

    private:
        static void Collect(TiXmlElement* apElement, std::vector<TiXmlElement*>& avOut)
        {
            avOut.push_back(apElement);
            for (TiXmlElement* pChild = apElement->FirstChildElement(); pChild != nullptr;
                 pChild = pChild->NextSiblingElement())
                Collect(pChild, avOut);
        }

        static std::string ChangeCount(const std::string& asValue, std::mt19937& aRng)
        {
            std::istringstream in(asValue);
            std::vector<std::string> vTokens;
            std::string sToken;
            while (in >> sToken)
                vTokens.push_back(sToken);
            if (!vTokens.empty() && aRng() % 2 == 0)
                vTokens.pop_back();
            else
                vTokens.push_back(vTokens.empty() ? "1" : vTokens.back());
            std::string sOut;
            for (size_t i = 0; i < vTokens.size(); ++i)
                sOut += (i > 0 ? " " : "") + vTokens[i];
            return sOut;
        }

        static void Mutate(TiXmlDocument& aDoc, std::mt19937& aRng, std::ostringstream& aWhat)
        {
            TiXmlElement* pRoot = aDoc.RootElement();
            if (pRoot == nullptr)
                return;
            std::vector<TiXmlElement*> vElements;
            Collect(pRoot, vElements);

            std::vector<std::pair<TiXmlElement*, std::string>> vAttributes;
            for (TiXmlElement* pElem : vElements)
                for (TiXmlAttribute* pAttr = pElem->FirstAttribute(); pAttr != nullptr;
                     pAttr = pAttr->Next())
                    vAttributes.emplace_back(pElem, pAttr->Name());

            const uint32_t lKind = aRng() % 16;
            if (lKind < 9 && !vAttributes.empty())
            {
                const auto& attr = vAttributes[aRng() % vAttributes.size()];
                const char* pOld = attr.first->Attribute(attr.second.c_str());
                std::string sValue;
                if (lKind == 8)
                {
                    sValue = ChangeCount(pOld != nullptr ? pOld : "", aRng);
                }
                else
                {
                    const std::vector<std::string>& vValues = HostileXmlValues();
                    sValue = vValues[aRng() % vValues.size()];
                }
                attr.first->SetAttribute(attr.second.c_str(), sValue.c_str());
                aWhat << " <" << attr.first->Value() << "> " << attr.second << "=\""
                      << (sValue.size() > 40 ? sValue.substr(0, 40) + "..." : sValue) << "\";";
                return;
            }
            if (lKind < 11 && !vAttributes.empty())
            {
                const auto& attr = vAttributes[aRng() % vAttributes.size()];
                aWhat << " <" << attr.first->Value() << "> " << attr.second << " removed;";
                attr.first->RemoveAttribute(attr.second.c_str());
                return;
            }
            if (vElements.size() < 2 || lKind == 15)
            {
                aWhat << " root <" << pRoot->Value() << "> renamed;";
                pRoot->SetValue("Wrong");
                return;
            }

            TiXmlElement* pElem = vElements[1 + aRng() % (vElements.size() - 1)];
            TiXmlNode* pParent = pElem->Parent();
            if (lKind < 13)
            {
                aWhat << " <" << pElem->Value() << "> removed;";
                pParent->RemoveChild(pElem);
            }
            else if (lKind == 13)
            {
                aWhat << " <" << pElem->Value() << "> doubled;";
                pParent->InsertAfterChild(pElem, *pElem);
            }
            else
            {
                aWhat << " <" << pElem->Value() << "> renamed;";
                pElem->SetValue("Wrong");
            }
        }

        std::string msValid;
    };
} // namespace vyrtest
