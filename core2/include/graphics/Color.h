#pragma once
// The engine's colour value: four floats red, green, blue, alpha, laid out contiguously so a
// colour can be handed to the device as a float[4]. Channels are never clamped.
#include <string>

namespace vyr
{
    class cColor
    {
    public:
        float r, g, b, a;

        // Every form without an alpha argument is opaque.
        constexpr cColor() : r(0), g(0), b(0), a(1) {}
        constexpr explicit cColor(float afVal) : r(afVal), g(afVal), b(afVal), a(1) {}
        // A grey with an explicit alpha: cColor(1, 0) is transparent white.
        constexpr cColor(float afVal, float afA) : r(afVal), g(afVal), b(afVal), a(afA) {}
        constexpr cColor(float afR, float afG, float afB) : r(afR), g(afG), b(afB), a(1) {}
        constexpr cColor(float afR, float afG, float afB, float afA)
            : r(afR), g(afG), b(afB), a(afA)
        {
        }

        cColor operator*(float afVal) const
        {
            return cColor(r * afVal, g * afVal, b * afVal, a * afVal);
        }
        cColor operator/(float afVal) const
        {
            return cColor(r / afVal, g / afVal, b / afVal, a / afVal);
        }
        cColor operator+(const cColor& aCol) const
        {
            return cColor(r + aCol.r, g + aCol.g, b + aCol.b, a + aCol.a);
        }
        cColor operator-(const cColor& aCol) const
        {
            return cColor(r - aCol.r, g - aCol.g, b - aCol.b, a - aCol.a);
        }
        cColor operator*(const cColor& aCol) const
        {
            return cColor(r * aCol.r, g * aCol.g, b * aCol.b, a * aCol.a);
        }
        cColor operator/(const cColor& aCol) const
        {
            return cColor(r / aCol.r, g / aCol.g, b / aCol.b, a / aCol.a);
        }

        // Exact float comparison of all four channels; a NaN channel never compares equal.
        bool operator==(cColor aCol) const
        {
            return r == aCol.r && g == aCol.g && b == aCol.b && a == aCol.a;
        }

        // Sets red, green, blue and alpha from apV[0..3].
        void FromVec(const float* apV);

        // "%f : %f : %f : %f" (red, green, blue, alpha).
        std::string ToString() const;
        // "%g %g %g %g": the form the colour parsers read back.
        std::string ToFileString() const;
    };
} // namespace vyr
