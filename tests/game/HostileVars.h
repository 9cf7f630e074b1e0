#pragma once
// The seeded hostile-variable sweeps' shared steps: each variable of a kind given a value drawn
// from the sweep's list, written as the "<Var Name=... Value=... />" lines of a map or entity
// file, which texts a loader may keep as numbers, and the check that what a loader kept holds
// only finite numbers.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Mutation.h"
#include "math/MathTypes.h"

namespace vyrtest
{
    // The text as an XML attribute value.
    inline std::string HostileAttributeText(const std::string& asText)
    {
        std::string sOut;
        for (char c : asText)
        {
            if (c == '&')
                sOut += "&amp;";
            else if (c == '"')
                sOut += "&quot;";
            else if (c == '<')
                sOut += "&lt;";
            else if (c == '>')
                sOut += "&gt;";
            else
                sOut += c;
        }
        return sOut;
    }

    // One "<Var />" line per variable, in order, each value avValues[aBelow(size)]: a sweep
    // keeps its own generator, so its seed keeps giving the same cases.
    inline std::string HostileVarLines(const std::vector<const char*>& avVars,
                                       const std::vector<std::string>& avValues,
                                       const std::function<size_t(size_t)>& aBelow)
    {
        std::string sOut;
        for (const char* sVar : avVars)
            sOut += std::string("<Var Name=\"") + sVar + "\" Value=\"" +
                    HostileAttributeText(avValues[aBelow(avValues.size())]) + "\" />\n";
        return sOut;
    }
    // Each value picked from avValues by aRng.
    inline std::string HostileVarLines(const std::vector<const char*>& avVars,
                                       const std::vector<std::string>& avValues, cSeededRng& aRng)
    {
        return HostileVarLines(avVars, avValues,
                               [&aRng](size_t alNum) { return aRng.Below(alNum); });
    }

    // The number asText holds when it is one finite float and nothing more (trailing spaces
    // aside), the only hostile texts a loader may keep as numbers.
    inline bool ParseFiniteNumber(const std::string& asText, float* apOut)
    {
        const char* pStart = asText.c_str();
        char* pEnd = nullptr;
        errno = 0;
        const double fValue = std::strtod(pStart, &pEnd);
        if (pEnd == pStart || errno == ERANGE)
            return false;
        while (*pEnd == ' ')
            ++pEnd;
        if (*pEnd != '\0' || !std::isfinite(fValue) || std::fabs(fValue) > 3.4e38)
            return false;
        *apOut = static_cast<float>(fValue);
        return true;
    }

    inline bool Finite(std::initializer_list<float> avValues)
    {
        for (float f : avValues)
            if (!std::isfinite(f))
                return false;
        return true;
    }
    inline bool Finite(const vyr::cVector3f& avVec)
    {
        return Finite({avVec.x, avVec.y, avVec.z});
    }
    inline bool Finite(const vyr::cVector2f& avVec)
    {
        return Finite({avVec.x, avVec.y});
    }
} // namespace vyrtest
