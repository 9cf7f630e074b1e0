#pragma once
// The scene module: it owns the worlds, the cameras and the viewports. Each logic step it
// updates the active worlds and places the sound listener at the listener viewport's camera;
// each frame it draws the visible viewports in creation order.
#include <list>

#include "engine/Updateable.h"
#include "scene/Camera.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cAI;
    class cFrustum;
    class cGraphics;
    class cGui;
    class cHaptic;
    class cPhysics;
    class cResources;
    class cSound;
    class cSystem;
    class cViewport;
    class cWorld;

    typedef std::list<cViewport*> tViewportList;
    typedef std::list<cWorld*> tWorldList;
    typedef std::list<cCamera*> tCameraList;

    // Bits of the Render flags.
    enum eSceneRenderFlag
    {
        eSceneRenderFlag_World = 0x1, // the world, the 3D GUI sets and the post effects
        eSceneRenderFlag_Gui = 0x2,   // the screen GUI sets
        eSceneRenderFlag_PostEffects = 0x4,
    };

    class cScene : public iUpdateable
    {
    public:
        // None of the modules is owned; the haptic module may be null (it always is).
        cScene(cGraphics* apGraphics, cResources* apResources, cSound* apSound, cPhysics* apPhysics,
               cSystem* apSystem, cAI* apAI, cGui* apGui, cHaptic* apHaptic);
        // Deletes the viewports, then the worlds, then the cameras.
        ~cScene() override;

        cScene(const cScene&) = delete;
        cScene& operator=(const cScene&) = delete;

        //------------------------------------------------------------------
        // Cameras

        // Aspect from the screen size; the move mode is not used.
        cCamera* CreateCamera(eCameraMoveMode aMoveMode);
        // Null is ignored; a camera not in the list is still deleted.
        void DestroyCamera(cCamera* apCamera);

        //------------------------------------------------------------------
        // Worlds

        cWorld* CreateWorld(const tString& asName);
        // Through the resources' world loader for the file's extension; null after an error.
        cWorld* LoadWorld(const tString& asFile, tFlag alFlags);
        // Viewports that show the world are left without one. Null is ignored; a world not in
        // the list is still deleted.
        void DestroyWorld(cWorld* apWorld);
        bool WorldExists(cWorld* apWorld) const;
        const tWorldList& GetWorldList() const { return mlstWorlds; }

        //------------------------------------------------------------------
        // Viewports

        // Gets renderer 0 of the graphics module.
        cViewport* CreateViewport(cCamera* apCamera, cWorld* apWorld);
        // Stops being the listener when it was. Null is ignored; a viewport not in the list is
        // still deleted.
        void DestroyViewport(cViewport* apViewport);
        bool ViewportExists(cViewport* apViewport) const;
        const tViewportList& GetViewportList() const { return mlstViewports; }

        // Null leaves no listener.
        void SetCurrentListener(cViewport* apViewport);
        cViewport* GetCurrentListener() const { return mpCurrentListener; }

        //------------------------------------------------------------------

        // Updates the active worlds in creation order, then the sound listener.
        void PostUpdate(float afTimeStep) override;
        void Reset() override {}

        // Draws every visible viewport (eSceneRenderFlag bits) and counts one renderer frame.
        void Render(float afFrameTime, tFlag alFlags);
        // The viewport's 3D GUI sets in list order; nothing without a camera.
        void Render3DGui(cViewport* apViewport, cFrustum* apFrustum, float afTimeStep);
        // The viewport's screen GUI sets by ascending priority, list order on ties.
        void RenderScreenGui(cViewport* apViewport, float afTimeStep);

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

        cViewport* mpCurrentListener;

        tViewportList mlstViewports;
        tWorldList mlstWorlds;
        tCameraList mlstCameras;
    };
} // namespace vyr
