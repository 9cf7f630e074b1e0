#pragma once
// The resource manager of skeletal animations, shared by file. The files are read by the
// mesh loader handler's loaders.
#include "resources/ResourceManager.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAnimation;
    class cGraphics;
    class cResources;

    class cAnimationManager : public iResourceManager
    {
    public:
        // Built over the resources module's file searcher, low-level resources and low-level
        // system. Neither pointer is owned.
        cAnimationManager(cGraphics* apGraphics, cResources* apResources);
        // Destroys every animation still held.
        ~cAnimationManager() override;

        // The animation with one more user, or null with an error line. A name without
        // extension tries the mesh loaders' extensions in their order.
        cAnimation* CreateAnimation(const tString& asName);

        // Releases one user; the animation is deleted when none is left.
        void Destroy(iResourceBase* apResource) override;
        void Unload(iResourceBase* apResource) override { (void)apResource; }

    private:
        cGraphics* mpGraphics;
        cResources* mpResources;
    };
} // namespace vyr
