/*
 * Ties a scene, a camera, a world and render settings together for one view, and keeps lists of
 * GUI sets and callbacks that belong to others. The only thing the destructor frees is the render
 * settings made in the constructor. Changing the world moves the sound-active state from the old
 * world to the new one and resets the render settings' variables.
 */
#include "scene/Viewport.h"

#include "scene/Scene.h"
#include "scene/World.h"

namespace vyr
{
    cViewport::cViewport(cScene* apScene)
        : mpScene(apScene), mpCamera(nullptr), mpWorld(nullptr), mbActive(true), mbVisible(true),
          mbIsListener(false), mpRenderer(nullptr), mpPostEffectComposite(nullptr),
          mpRenderSettings(new cRenderSettings(false))
    {
    }

    cViewport::~cViewport()
    {
        delete mpRenderSettings;
    }

    void cViewport::SetWorld(cWorld* apWorld)
    {
        // A world the scene has deleted must not be touched.
        if (mpWorld != nullptr && mpScene != nullptr && mpScene->WorldExists(mpWorld))
            mpWorld->SetSoundActive(false);
        mpWorld = apWorld;
        // Setting the same world again ends with its sound active, because this runs after the
        // switch-off above. Null leaves the viewport without a world.
        if (mpWorld != nullptr)
            mpWorld->SetSoundActive(true);
        mpRenderSettings->ResetVariables();
    }

    void cViewport::AddGuiSet(cGuiSet* apSet)
    {
        mlstGuiSets.push_back(apSet);
    }
    void cViewport::RemoveGuiSet(cGuiSet* apSet)
    {
        mlstGuiSets.remove(apSet);
    }

    void cViewport::AddRendererCallback(iRendererCallback* apCallback)
    {
        mlstRendererCallbacks.push_back(apCallback);
    }
    void cViewport::RemoveRendererCallback(iRendererCallback* apCallback)
    {
        mlstRendererCallbacks.remove(apCallback);
    }

    void cViewport::AddViewportCallback(iViewportCallback* apCallback)
    {
        mlstViewportCallbacks.push_back(apCallback);
    }
    void cViewport::RemoveViewportCallback(iViewportCallback* apCallback)
    {
        mlstViewportCallbacks.remove(apCallback);
    }

    void cViewport::RunViewportCallbackMessage(eViewportMessage aMessage)
    {
        (void)aMessage;
    }
} // namespace vyr
