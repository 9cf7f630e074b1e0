#pragma once
// A shown text measured with its font, and named in a failure.
#include "graphics/FontData.h"
#include "math/MathTypes.h"
#include "system/String.h"

namespace vyrtest
{
    inline std::string Narrow(const vyr::tWString& asText)
    {
        return vyr::cString::To8Char(asText);
    }

    inline float TextLength(vyr::iFontData* apFont, const vyr::cVector2f& avSize,
                            const vyr::tWString& asText)
    {
        return apFont->GetLength(avSize, asText.c_str());
    }
} // namespace vyrtest
