#pragma once
// The small text helpers shared by the COLLADA readers and the structure cache reader:
// attributes as strings and numbers, element text, "#" references, and matrices from lists
// of numbers. Private to the loader's sources.
#include <cstring>

#include <tinyxml.h>

#include "math/MathTypes.h"
#include "system/String.h"
#include "system/SystemTypes.h"

namespace vyr
{
    namespace collada
    {
        // The attribute's value, "" when it is missing.
        inline tString AttributeString(TiXmlElement* apElem, const char* apName)
        {
            const char* pVal = apElem->Attribute(apName);
            return pVal ? tString(pVal) : tString();
        }

        // The attribute as a number, alDefault when it is missing.
        inline int IntAttribute(TiXmlElement* apElem, const char* apName, int alDefault)
        {
            const char* pVal = apElem->Attribute(apName);
            return pVal ? cString::ToInt(pVal, alDefault) : alDefault;
        }

        // A reference "#id" as the id; other text as it is.
        inline tString RemoveHash(const tString& asText)
        {
            if (!asText.empty() && asText[0] == '#')
                return asText.substr(1);
            return asText;
        }

        // The element's text when its first child is a text node, else null (also for a null
        // element).
        inline const char* ElementText(TiXmlElement* apElem)
        {
            TiXmlNode* pFirst = apElem ? apElem->FirstChild() : nullptr;
            TiXmlText* pText = pFirst ? pFirst->ToText() : nullptr;
            return pText ? pText->Value() : nullptr;
        }

        // ElementText as a string, "" when there is none.
        inline tString ElementString(TiXmlElement* apElem)
        {
            const char* pText = ElementText(apElem);
            return pText ? tString(pText) : tString();
        }

        inline bool StartsWith(const tString& asText, const char* apPrefix)
        {
            return asText.compare(0, strlen(apPrefix), apPrefix) == 0;
        }

        // Sixteen values from alFirst on, row by row; the caller checks that they are there.
        inline cMatrixf MatrixFromValues(const tFloatVec& avValues, size_t alFirst)
        {
            cMatrixf mtx;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    mtx.m[r][c] = avValues[alFirst + r * 4 + c];
            return mtx;
        }
    } // namespace collada
} // namespace vyr
