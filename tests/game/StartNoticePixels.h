#pragma once
// The start notice as the player sees it: its warm yellow lines in the band at the top of the
// window.
#include "GameHarness.h"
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

    // Runs a booted game a few frames; the notice's pixels in the last one.
    inline int RunAndCountStartNoticePixels(cGameHarness& aGame)
    {
        int lPixels = -1;
        aGame.Run(8,
                  [&](int alFrame)
                  {
                      if (alFrame == 8)
                          lPixels = StartNoticePixels(cGameHarness::ReadFrame());
                      return true;
                  });
        return lPixels;
    }
} // namespace vyrtest
