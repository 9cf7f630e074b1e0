#pragma once
// A light filling an axis-aligned box with a flat colour, added to the scene or replacing it.
#include "scene/Light.h"

namespace vyr
{
    // Other values leave the renderer's blend mode as it is.
    enum eLightBoxBlendFunc
    {
        eLightBoxBlendFunc_Replace = 0,
        eLightBoxBlendFunc_Add = 1,
        eLightBoxBlendFunc_LastEnum = 2
    };

    class cLightBox : public iLight
    {
    public:
        cLightBox(const tString& asName, cResources* apResources);
        ~cLightBox() override {}

        // The radius plays no part in a box light's visibility.
        bool IsVisible() override;

        void SetSize(const cVector3f& avSize);
        const cVector3f& GetSize() const { return mvBoxSize; }

        void SetBlendFunc(int aBlendFunc) { mBlendFunc = aBlendFunc; }
        int GetBlendFunc() const { return mBlendFunc; }

        // Box lights are drawn in ascending order of this value.
        void SetBoxLightPrio(int alX) { mlBoxLightPrio = alX; }
        int GetBoxLightPrio() const { return mlBoxLightPrio; }

    protected:
        void UpdateBoundingVolume() override;

    private:
        cVector3f mvBoxSize;
        int mBlendFunc;
        int mlBoxLightPrio;
    };
} // namespace vyr
