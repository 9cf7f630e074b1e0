#pragma once
// The seeded hostile-variable sweeps' shared steps: each variable of a kind given a value drawn
// from the sweep's list, written as the "<Var Name=... Value=... />" lines of a map or entity
// file, and the check that what a loader kept holds only finite numbers.
#include <cmath>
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
