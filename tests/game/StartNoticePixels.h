#pragma once
// The start notice as the player sees it: its warm yellow lines in the band at the top of the
// window.
#include "ScreenFrame.h"

namespace vyrtest
{
    inline int StartNoticePixels(const cFrame& aFrame)
    {
        int lCount = 0;
        const int lBottom = aFrame.mlH * 70 / 600;
        for (int y = 0; y < lBottom; ++y)
            for (int x = 0; x < aFrame.mlW; ++x)
            {
                const unsigned char* p = aFrame.At(x, y);
                if (p[0] > 120 && p[1] > 90 && p[2] < p[0] * 3 / 5)
                    ++lCount;
            }
        return lCount;
    }
} // namespace vyrtest
