#pragma once
// A GUI material sets the device's blend state before the quads that use it are drawn.
#include "system/SystemTypes.h"

namespace vyr
{
    class iLowLevelGraphics;

    class iGuiMaterial
    {
    public:
        explicit iGuiMaterial(iLowLevelGraphics* apLowLevelGraphics, const tString& asName = "")
            : mpLowLevelGraphics(apLowLevelGraphics), msName(asName)
        {
        }
        virtual ~iGuiMaterial() {}

        iGuiMaterial(const iGuiMaterial&) = delete;
        iGuiMaterial& operator=(const iGuiMaterial&) = delete;

        virtual void BeforeRender() = 0;
        virtual void AfterRender() = 0;

        const tString& GetName() const { return msName; }

    protected:
        iLowLevelGraphics* mpLowLevelGraphics;
        tString msName;
    };
} // namespace vyr
