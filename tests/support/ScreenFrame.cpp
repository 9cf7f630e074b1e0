/*
 * ReadBackBuffer copies the GL back buffer into mvRgba, four bytes per pixel, and the other
 * methods work on that copy without touching GL. It needs a current context and must run before
 * the buffers are swapped, since the back buffer's content is undefined afterwards.
 */
#include "ScreenFrame.h"

#include <GL/glew.h>

#include <algorithm>

#include "TestSupport.h"

namespace vyrtest
{
    cFrame cFrame::ReadBackBuffer(int alW, int alH)
    {
        cFrame frame;
        frame.mlW = alW;
        frame.mlH = alH;
        std::vector<unsigned char> vBottomUp(static_cast<size_t>(alW * alH * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, alW, alH, GL_RGBA, GL_UNSIGNED_BYTE, vBottomUp.data());
        frame.mvRgba.resize(vBottomUp.size());
        // GL delivers the bottom row first. With alH = 3, output row 0 is taken from source row 2.
        for (int y = 0; y < alH; ++y)
            std::copy_n(&vBottomUp[static_cast<size_t>((alH - 1 - y) * alW * 4)], alW * 4,
                        &frame.mvRgba[static_cast<size_t>(y * alW * 4)]);
        return frame;
    }

    float cFrame::Brightness(int alX, int alY, int alRadius) const
    {
        float fSum = 0;
        int lNum = 0;
        // The square is clipped to the frame: radius 1 at (0, 0) averages 4 pixels, not 9.
        for (int y = std::max(0, alY - alRadius); y <= std::min(mlH - 1, alY + alRadius); ++y)
            for (int x = std::max(0, alX - alRadius); x <= std::min(mlW - 1, alX + alRadius); ++x)
            {
                const unsigned char* p = At(x, y);
                fSum += (p[0] + p[1] + p[2]) / 3.0f;
                ++lNum;
            }
        return lNum > 0 ? fSum / lNum : 0;
    }

    float cFrame::ShareAbove(int alLevel) const
    {
        size_t lNum = 0;
        for (size_t i = 0; i + 3 < mvRgba.size(); i += 4)
            if (std::max({mvRgba[i], mvRgba[i + 1], mvRgba[i + 2]}) > alLevel)
                ++lNum;
        return mvRgba.empty() ? 0 : static_cast<float>(lNum) / (mvRgba.size() / 4);
    }

    bool cFrame::SavePpm(const std::string& asPath) const
    {
        std::string sData = "P6\n" + std::to_string(mlW) + " " + std::to_string(mlH) + "\n255\n";
        // Drops alpha, as PPM stores three bytes per pixel.
        for (size_t i = 0; i + 3 < mvRgba.size(); i += 4)
            sData.append(reinterpret_cast<const char*>(&mvRgba[i]), 3);
        return WriteFile(asPath, sData);
    }
} // namespace vyrtest
