#include "graphics/Color.h"

#include <cstdio>

namespace vyr
{
    namespace
    {
        const size_t kColorTextSize = 512;

        // Formats the four channels with the given format into a bounded buffer that is always
        // terminated; huge or odd values are cut, never written past the end.
        std::string FormatChannels(const char* asFormat, float afR, float afG, float afB, float afA)
        {
            char sBuffer[kColorTextSize];
            int lLen = std::snprintf(sBuffer, sizeof(sBuffer), asFormat, afR, afG, afB, afA);
            sBuffer[sizeof(sBuffer) - 1] = 0;
            if (lLen < 0)
                return std::string();
            return std::string(sBuffer);
        }
    } // namespace

    void cColor::FromVec(const float* apV)
    {
        r = apV[0];
        g = apV[1];
        b = apV[2];
        a = apV[3];
    }

    std::string cColor::ToString() const
    {
        return FormatChannels("%f : %f : %f : %f", r, g, b, a);
    }

    std::string cColor::ToFileString() const
    {
        return FormatChannels("%g %g %g %g", r, g, b, a);
    }
} // namespace vyr
