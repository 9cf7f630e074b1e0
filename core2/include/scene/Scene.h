#pragma once
// The scene module. It will own the worlds, cameras and viewports; until those exist it takes
// part in the update and draws nothing.
#include "engine/Updateable.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;
    class cSound;
    class cPhysics;
    class cSystem;
    class cAI;
    class cGui;
    class cHaptic;

    class cScene : public iUpdateable
    {
    public:
        // None of the modules is owned; the haptic module may be null (it always is).
        cScene(cGraphics* apGraphics, cResources* apResources, cSound* apSound, cPhysics* apPhysics,
               cSystem* apSystem, cAI* apAI, cGui* apGui, cHaptic* apHaptic);
        ~cScene() override;

        cScene(const cScene&) = delete;
        cScene& operator=(const cScene&) = delete;

        // Draws every visible viewport; bit 0 the worlds, bit 1 the screen GUI, bit 2 the post
        // effects. There are no viewports yet.
        void Render(float afFrameTime, tFlag alFlags);

        cGraphics* GetGraphics() const { return mpGraphics; }
        cResources* GetResources() const { return mpResources; }
        cSound* GetSound() const { return mpSound; }
        cPhysics* GetPhysics() const { return mpPhysics; }
        cSystem* GetSystem() const { return mpSystem; }
        cAI* GetAI() const { return mpAI; }
        cGui* GetGui() const { return mpGui; }
        cHaptic* GetHaptic() const { return mpHaptic; }

    private:
        cGraphics* mpGraphics;
        cResources* mpResources;
        cSound* mpSound;
        cPhysics* mpPhysics;
        cSystem* mpSystem;
        cAI* mpAI;
        cGui* mpGui;
        cHaptic* mpHaptic;
    };
} // namespace vyr
