#pragma once
// A frame read back from the current GL back buffer, rows top first, with the measures the
// pixel tests of whole scenes use.
#include <string>
#include <vector>

namespace vyrtest
{
    struct cFrame
    {
        int mlW = 0;
        int mlH = 0;
        std::vector<unsigned char> mvRgba;

        // Reads alW x alH pixels of the back buffer from its lower-left corner.
        static cFrame ReadBackBuffer(int alW, int alH);

        const unsigned char* At(int alX, int alY) const
        {
            return &mvRgba[static_cast<size_t>((alY * mlW + alX) * 4)];
        }
        // Mean of (r + g + b) / 3 over a square of (2 * alRadius + 1) pixels around the point.
        float Brightness(int alX, int alY, int alRadius = 1) const;
        // Share of pixels whose brightest channel is above alLevel.
        float ShareAbove(int alLevel) const;
        // Writes a binary PPM, for looking at a failing frame.
        bool SavePpm(const std::string& asPath) const;
    };
} // namespace vyrtest
