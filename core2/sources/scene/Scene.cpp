#include "scene/Scene.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    cScene::cScene(cGraphics* apGraphics, cResources* apResources, cSound* apSound,
                   cPhysics* apPhysics, cSystem* apSystem, cAI* apAI, cGui* apGui,
                   cHaptic* apHaptic)
        : iUpdateable("VYR_Scene"), mpGraphics(apGraphics), mpResources(apResources),
          mpSound(apSound), mpPhysics(apPhysics), mpSystem(apSystem), mpAI(apAI), mpGui(apGui),
          mpHaptic(apHaptic)
    {
    }

    cScene::~cScene()
    {
        Log("Exiting Scene Module\n");
        Log("--------------------------------------------------------\n");
        Log("--------------------------------------------------------\n\n");
    }

    void cScene::Render(float afFrameTime, tFlag alFlags)
    {
        (void)afFrameTime;
        (void)alFlags;
    }
} // namespace vyr
