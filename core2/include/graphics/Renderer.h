#pragma once
// Base of the renderers the graphics module keeps by eRenderer. The render pipeline arrives
// with the renderer subsystem; what exists now is the life cycle the module drives.
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;

    class iRenderer
    {
    public:
        iRenderer(const tString& asName, cGraphics* apGraphics, cResources* apResources)
            : mpGraphics(apGraphics), mpResources(apResources), msName(asName), mfTimeCount(0)
        {
        }
        virtual ~iRenderer() {}

        iRenderer(const iRenderer&) = delete;
        iRenderer& operator=(const iRenderer&) = delete;

        // Builds the renderer's GPU data; false when it cannot run on this driver.
        virtual bool LoadData() = 0;
        virtual void DestroyData() = 0;

        // Every logic step: the running time the animated materials read.
        void Update(float afTimeStep) { mfTimeCount += afTimeStep; }
        float GetTimeCount() const { return mfTimeCount; }

        const tString& GetName() const { return msName; }

    protected:
        cGraphics* mpGraphics;
        cResources* mpResources;

    private:
        tString msName;
        float mfTimeCount;
    };
} // namespace vyr
