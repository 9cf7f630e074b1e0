/*
 * Owns the viewports, worlds and cameras and drives them each frame. PostUpdate advances the
 * active worlds and then places the sound listener at the camera of the current listener viewport;
 * Render walks the visible viewports and draws world, 3D GUI, post effects and screen GUI in that
 * order. Viewports point at worlds and cameras without owning them, so the destroy methods for
 * worlds and viewports clear such links before deleting. Objects made by the create methods belong
 * to the scene's lists and are released through the matching destroy method or the destructor.
 */
#include "scene/Scene.h"

#include <algorithm>
#include <map>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/PostEffectComposite.h"
#include "graphics/Renderer.h"
#include "gui/GuiSet.h"
#include "resources/FileSearcher.h"
#include "resources/Resources.h"
#include "resources/WorldLoaderHandler.h"
#include "system/TimedSection.h"
#include "scene/Viewport.h"
#include "scene/World.h"
#include "sound/LowLevelSound.h"
#include "sound/Sound.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Compares addresses only and never looks inside the object, so the pointer asked about
        // need not lead to a live one.
        template <class T> bool ListHas(const std::list<T*>& alstList, const T* apObject)
        {
            return std::find(alstList.begin(), alstList.end(), apObject) != alstList.end();
        }
    } // namespace

    // The module pointers are borrowed: the destructor deletes only what is in the scene's own
    // lists.
    cScene::cScene(cGraphics* apGraphics, cResources* apResources, cSound* apSound,
                   cPhysics* apPhysics, cSystem* apSystem, cAI* apAI, cGui* apGui,
                   cHaptic* apHaptic)
        : iUpdateable("VYR_Scene"), mpGraphics(apGraphics), mpResources(apResources),
          mpSound(apSound), mpPhysics(apPhysics), mpSystem(apSystem), mpAI(apAI), mpGui(apGui),
          mpHaptic(apHaptic), mpCurrentListener(nullptr)
    {
    }

    cScene::~cScene()
    {
        Log("Exiting Scene Module\n");
        Log("--------------------------------------------------------\n");

        // Viewports go first, while the worlds and cameras they point to still exist. The listener
        // is one of them, so its pointer is cleared before the worlds are deleted.
        STLDeleteAll(mlstViewports);
        mpCurrentListener = nullptr;
        STLDeleteAll(mlstWorlds);
        STLDeleteAll(mlstCameras);

        Log("--------------------------------------------------------\n\n");
    }

    //------------------------------------------------------------------
    // Cameras

    cCamera* cScene::CreateCamera(eCameraMoveMode aMoveMode)
    {
        (void)aMoveMode;
        cCamera* pCamera = new cCamera();
        if (mpGraphics != nullptr && mpGraphics->GetLowLevel() != nullptr)
        {
            const cVector2f vSize = mpGraphics->GetLowLevel()->GetScreenSizeFloat();
            // Guards the division. A 1920 by 1080 screen gives an aspect of about 1.78; with no
            // graphics or no height, the camera keeps its default.
            if (vSize.y > 0)
                pCamera->SetAspect(vSize.x / vSize.y);
        }
        mlstCameras.push_back(pCamera);
        return pCamera;
    }

    void cScene::DestroyCamera(cCamera* apCamera)
    {
        if (apCamera == nullptr)
            return;
        mlstCameras.remove(apCamera);
        delete apCamera;
    }

    //------------------------------------------------------------------
    // Worlds

    cWorld* cScene::CreateWorld(const tString& asName)
    {
        cWorld* pWorld = new cWorld(asName, mpGraphics, mpResources, mpSound, mpPhysics, this,
                                    mpSystem, mpAI, mpHaptic);
        // From here the scene owns the world, and WorldExists finds it.
        mlstWorlds.push_back(pWorld);
        return pWorld;
    }

    cWorld* cScene::LoadWorld(const tString& asFile, tFlag alFlags)
    {
        // Missing resources or a missing file searcher give an empty path, so they end in the same
        // error as a file that isn't found.
        const tWString sPath = mpResources != nullptr && mpResources->GetFileSearcher() != nullptr
                                   ? mpResources->GetFileSearcher()->GetFilePath(asFile)
                                   : tWString();
        if (sPath.empty())
        {
            Error("World '%s' doesn't exist\n", asFile.c_str());
            return nullptr;
        }

        // mpResources needs no test here, because a path that isn't empty can only have come from
        // it.
        cWorldLoaderHandler* pHandler = mpResources->GetWorldLoaderHandler();
        // A missing handler counts as a failed load and is reported the same way.
        cWorld* pWorld = pHandler != nullptr ? pHandler->LoadWorld(sPath, alFlags) : nullptr;
        if (pWorld == nullptr)
        {
            Error("Couldn't load world from '%s'\n", cString::To8Char(sPath).c_str());
            return nullptr;
        }
        return pWorld;
    }

    void cScene::DestroyWorld(cWorld* apWorld)
    {
        if (apWorld == nullptr)
            return;
        // A viewport left pointing at the deleted world would draw and update freed memory.
        for (cViewport* pViewport : mlstViewports)
        {
            if (pViewport->GetWorld() == apWorld)
                pViewport->SetWorld(nullptr);
        }
        // Taken off the list before the delete, so WorldExists already answers false while the
        // world is being torn down.
        mlstWorlds.remove(apWorld);
        // What the world leaves unused stays loaded for the next world's load.
        if (mpResources != nullptr)
            mpResources->BeginWorldUnload();
        delete apWorld;
        // Closes the bracket opened before the delete; the world's destructor has to run between
        // the two calls.
        if (mpResources != nullptr)
            mpResources->EndWorldUnload();
    }

    bool cScene::WorldExists(cWorld* apWorld) const
    {
        return ListHas(mlstWorlds, apWorld);
    }

    //------------------------------------------------------------------
    // Viewports

    cViewport* cScene::CreateViewport(cCamera* apCamera, cWorld* apWorld)
    {
        // Camera and world may be null, since Render tests for both. Without graphics there is no
        // renderer either, and Render then skips drawing the world.
        cViewport* pViewport = new cViewport(this);
        pViewport->SetCamera(apCamera);
        pViewport->SetWorld(apWorld);
        pViewport->SetRenderer(mpGraphics != nullptr ? mpGraphics->GetRenderer(eRenderer_Deferred)
                                                     : nullptr);
        mlstViewports.push_back(pViewport);
        return pViewport;
    }

    void cScene::DestroyViewport(cViewport* apViewport)
    {
        if (apViewport == nullptr)
            return;
        // The listener must not outlive its viewport.
        if (mpCurrentListener == apViewport)
            SetCurrentListener(nullptr);
        // Must follow the listener reset. SetCurrentListener touches the old viewport only while
        // ViewportExists still finds it, so removing it first would leave its world's sound
        // active.
        mlstViewports.remove(apViewport);
        delete apViewport;
    }

    bool cScene::ViewportExists(cViewport* apViewport) const
    {
        return ListHas(mlstViewports, apViewport);
    }

    // Moves the listener role and the active sound from one viewport's world to another's. Null
    // just clears the role.
    void cScene::SetCurrentListener(cViewport* apViewport)
    {
        // The old viewport and its world are looked up in the lists before use, so one that has
        // already been removed is skipped instead of being called.
        if (mpCurrentListener != nullptr && ViewportExists(mpCurrentListener))
        {
            mpCurrentListener->SetIsListener(false);
            cWorld* pOldWorld = mpCurrentListener->GetWorld();
            if (pOldWorld != nullptr && WorldExists(pOldWorld))
                pOldWorld->SetSoundActive(false);
        }

        // The old side is switched off before the new one is switched on. If both viewports show
        // the same world, or the same viewport is set again, the sound therefore ends up active;
        // the reverse order would silence it.
        mpCurrentListener = apViewport;
        if (mpCurrentListener != nullptr)
        {
            mpCurrentListener->SetIsListener(true);
            if (mpCurrentListener->GetWorld() != nullptr)
                mpCurrentListener->GetWorld()->SetSoundActive(true);
        }
    }

    //------------------------------------------------------------------
    // Update

    void cScene::PostUpdate(float afTimeStep)
    {
        // Inactive worlds stay in the list but do not advance.
        for (cWorld* pWorld : mlstWorlds)
        {
            if (pWorld->IsActive())
                pWorld->Update(afTimeStep);
        }

        // Runs after the worlds, so the listener gets the camera as it stands once their updates
        // are done. Without a listener viewport or its camera, the sound system keeps the
        // attributes it was last given.
        if (mpCurrentListener == nullptr || mpCurrentListener->GetCamera() == nullptr)
            return;
        if (mpSound == nullptr || mpSound->GetLowLevel() == nullptr)
            return;
        cCamera* pCamera = mpCurrentListener->GetCamera();
        // The camera's forward vector is passed negated: (0, 0, -1) goes in as (0, 0, 1).
        mpSound->GetLowLevel()->SetListenerAttributes(pCamera->GetPosition(), cVector3f(0, 0, 0),
                                                      pCamera->GetForward() * -1.0f,
                                                      pCamera->GetUp());
    }

    //------------------------------------------------------------------
    // Rendering

    void cScene::Render(float afFrameTime, tFlag alFlags)
    {
        // Raised once per call, not per viewport, so all viewports drawn in this call share one
        // frame number.
        ++iRenderer::mlRenderFrameCount;

        for (cViewport* pViewport : mlstViewports)
        {
            if (!pViewport->IsVisible())
                continue;

            cPostEffectComposite* pComposite = pViewport->GetPostEffectComposite();
            iRenderer* pRenderer = pViewport->GetRenderer();
            cCamera* pCamera = pViewport->GetCamera();
            // A viewport without a camera has no frustum, which rules out drawing its world below
            // but not its screen GUI.
            cFrustum* pFrustum = pCamera != nullptr ? pCamera->GetFrustum() : nullptr;

            if (alFlags & eSceneRenderFlag_World)
            {
                pViewport->RunViewportCallbackMessage(eViewportMessage_OnPreWorldDraw);

                // Decided once and used twice: the renderer is told whether effects will follow,
                // and the same value decides whether the composite runs. Testing again later could
                // let the two disagree if a callback changed the effects in between.
                const bool bPostEffects = pComposite != nullptr &&
                                          (alFlags & eSceneRenderFlag_PostEffects) &&
                                          pComposite->HasActiveEffects();

                cRenderTarget* pTarget = pViewport->GetRenderTarget();
                if (pRenderer != nullptr && pViewport->GetWorld() != nullptr && pFrustum != nullptr)
                {
                    VYR_TIMED_SECTION(
                        "RenderWorld",
                        pRenderer->Render(afFrameTime, pFrustum, pViewport->GetWorld(),
                                          pViewport->GetRenderSettings(), pTarget, bPostEffects,
                                          pViewport->GetRendererCallbackList()));
                }
                else if (mpGraphics != nullptr && mpGraphics->GetLowLevel() != nullptr)
                {
                    // No world is drawn, but the viewport's target is still bound, so the
                    // callbacks and 3D GUI that follow don't land in whichever buffer was bound
                    // before.
                    mpGraphics->GetLowLevel()->SetCurrentFrameBuffer(
                        pTarget->mpFrameBuffer, pTarget->mvPos, pTarget->mvSize);
                }

                pViewport->RunViewportCallbackMessage(eViewportMessage_OnPostWorldDraw);

                // Comes before the post effects, unlike the screen GUI, which is drawn after them.
                VYR_TIMED_SECTION("Render3DGui", Render3DGui(pViewport, pFrustum, afFrameTime));

                if (bPostEffects)
                {
                    // The effects read the image the renderer provides and write their result to
                    // the viewport's own target.
                    iTexture* pInput =
                        pRenderer != nullptr ? pRenderer->GetPostEffectTexture() : nullptr;
                    VYR_TIMED_SECTION("RenderPostEffects",
                                      pComposite->Render(afFrameTime, pFrustum, pInput, pTarget));
                }
            }

            // Has its own flag, so a call with only the GUI flag draws the screen sets without the
            // world, its callbacks or the 3D sets.
            if (alFlags & eSceneRenderFlag_Gui)
                VYR_TIMED_SECTION("RenderGUI", RenderScreenGui(pViewport, afFrameTime));
        }
    }

    void cScene::Render3DGui(cViewport* apViewport, cFrustum* apFrustum, float afTimeStep)
    {
        (void)afTimeStep;
        if (apViewport->GetCamera() == nullptr)
            return;
        for (cGuiSet* pSet : apViewport->GetGuiSets())
        {
            // 3D sets are drawn through the camera's frustum, in list order; the others are left
            // to RenderScreenGui.
            if (pSet->Is3D())
                pSet->Render(apFrustum);
        }
    }

    void cScene::RenderScreenGui(cViewport* apViewport, float afTimeStep)
    {
        (void)afTimeStep;
        // A multimap keeps equal keys in insertion order.
        std::multimap<int, cGuiSet*> mapSets;
        for (cGuiSet* pSet : apViewport->GetGuiSets())
        {
            // Sorting by draw priority makes the lowest value draw first. Sets with priorities 10,
            // 0 and 10 are drawn as 0, then the two 10s in list order, so the last of these ends
            // up on top.
            if (!pSet->Is3D())
                mapSets.insert(std::make_pair(pSet->GetDrawPriority(), pSet));
        }
        // Screen sets have no place in the world, so they get no frustum.
        for (const auto& entry : mapSets)
            entry.second->Render(nullptr);
    }
} // namespace vyr
