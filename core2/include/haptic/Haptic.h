#pragma once
// The force-feedback module over a haptic device. No device exists on this platform: the
// engine never creates the module and mbIsUsed stays false, so Init and Update return at once.
#include "engine/Updateable.h"

namespace vyr
{
    class iLowLevelHaptic;
    class cResources;

    class cHaptic : public iUpdateable
    {
    public:
        // The device is not owned.
        explicit cHaptic(iLowLevelHaptic* apLowLevelHaptic);
        ~cHaptic() override;

        cHaptic(const cHaptic&) = delete;
        cHaptic& operator=(const cHaptic&) = delete;

        void Init(cResources* apResources);
        void Update(float afTimeStep) override;

        iLowLevelHaptic* GetLowLevel() const { return mpLowLevelHaptic; }

        // Switches the whole module; never set by the engine.
        static bool mbIsUsed;

    private:
        iLowLevelHaptic* mpLowLevelHaptic;
    };
} // namespace vyr
