#pragma once
// One view of the scene: a camera, a world, a renderer with its per-view settings, a render
// target, renderer callbacks, GUI sets and a post-effect chain. Nothing but the settings is
// owned.
#include <list>

#include "graphics/Renderer.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cCamera;
    class cGuiSet;
    class cPostEffectComposite;
    class cScene;
    class cWorld;
    class iFrameBuffer;

    enum eViewportMessage
    {
        eViewportMessage_OnPreWorldDraw = 0,
        eViewportMessage_OnPostWorldDraw = 1,
        eViewportMessage_LastEnum
    };

    class iViewportCallback
    {
    public:
        virtual ~iViewportCallback() {}
        virtual void OnViewportMessage(eViewportMessage aMessage) = 0;
    };
    typedef std::list<iViewportCallback*> tViewportCallbackList;

    typedef std::list<cGuiSet*> tGuiSetList;
    typedef tGuiSetList::iterator tGuiSetListIt;
    typedef cSTLIterator<cGuiSet*, tGuiSetList, tGuiSetListIt> cGuiSetIterator;

    class cViewport
    {
    public:
        explicit cViewport(cScene* apScene);
        // Deletes the render settings only.
        ~cViewport();

        cViewport(const cViewport&) = delete;
        cViewport& operator=(const cViewport&) = delete;

        // Clears the sound-active flag of the previous world while the scene still has it,
        // sets the new one's, and makes the settings forget the old world's nodes.
        void SetWorld(cWorld* apWorld);
        cWorld* GetWorld() const { return mpWorld; }

        void SetCamera(cCamera* apCamera) { mpCamera = apCamera; }
        cCamera* GetCamera() const { return mpCamera; }

        // Switched by the game; the scene never reads it.
        void SetActive(bool abX) { mbActive = abX; }
        bool IsActive() const { return mbActive; }
        // Render skips hidden viewports.
        void SetVisible(bool abX) { mbVisible = abX; }
        bool IsVisible() const { return mbVisible; }
        // Set by the scene while this is its listener viewport.
        void SetIsListener(bool abX) { mbIsListener = abX; }
        bool IsListener() const { return mbIsListener; }

        void SetRenderer(iRenderer* apRenderer) { mpRenderer = apRenderer; }
        iRenderer* GetRenderer() const { return mpRenderer; }
        void SetPostEffectComposite(cPostEffectComposite* apComposite)
        {
            mpPostEffectComposite = apComposite;
        }
        cPostEffectComposite* GetPostEffectComposite() const { return mpPostEffectComposite; }
        cRenderSettings* GetRenderSettings() const { return mpRenderSettings; }

        cRenderTarget* GetRenderTarget() { return &mRenderTarget; }
        void SetFrameBuffer(iFrameBuffer* apFrameBuffer)
        {
            mRenderTarget.mpFrameBuffer = apFrameBuffer;
        }
        void SetPosition(const cVector2l& avPos) { mRenderTarget.mvPos = avPos; }
        void SetSize(const cVector2l& avSize) { mRenderTarget.mvSize = avSize; }

        void AddGuiSet(cGuiSet* apSet);
        void RemoveGuiSet(cGuiSet* apSet);
        cGuiSetIterator GetGuiSetIterator() { return cGuiSetIterator(&mlstGuiSets); }
        const tGuiSetList& GetGuiSets() const { return mlstGuiSets; }

        void AddRendererCallback(iRendererCallback* apCallback);
        void RemoveRendererCallback(iRendererCallback* apCallback);
        tRendererCallbackList* GetRendererCallbackList() { return &mlstRendererCallbacks; }

        void AddViewportCallback(iViewportCallback* apCallback);
        void RemoveViewportCallback(iViewportCallback* apCallback);
        // Registered viewport callbacks receive no messages in this engine.
        void RunViewportCallbackMessage(eViewportMessage aMessage);

    private:
        cScene* mpScene;
        cCamera* mpCamera;
        cWorld* mpWorld;
        bool mbActive;
        bool mbVisible;
        bool mbIsListener;
        iRenderer* mpRenderer;
        cPostEffectComposite* mpPostEffectComposite;
        cRenderTarget mRenderTarget;
        tViewportCallbackList mlstViewportCallbacks;
        tRendererCallbackList mlstRendererCallbacks;
        tGuiSetList mlstGuiSets;
        cRenderSettings* mpRenderSettings;
    };
} // namespace vyr
