/*
 * Lets a test read the order of a frame's drawing as a list of strings. The renderer, post-effect
 * chain and GUI set share a tDrawEvents owned by the test, and their Render overrides append one
 * string per call instead of drawing. The first two also keep the pointers of their last call for
 * closer checks. The list must outlive the last Render, and it must not be null, as nothing here
 * tests for that.
 */
#pragma once
// Stand-ins for what a scene frame draws through: a renderer, a post-effect chain and GUI
// sets, each writing what it was asked to do into one shared, ordered list of events.
#include <string>
#include <vector>

#include "graphics/PostEffectComposite.h"
#include "graphics/Renderer.h"
#include "gui/GuiSet.h"
#include "scene/World.h"

namespace vyrtest
{
    typedef std::vector<std::string> tDrawEvents;

    class RecordingRenderer : public vyr::iRenderer
    {
    public:
        // The base gets null where a real renderer passes its engine objects; the overrides below
        // do without them.
        RecordingRenderer(const std::string& asName, tDrawEvents* apEvents)
            : iRenderer(asName, nullptr, nullptr), mpEvents(apEvents)
        {
        }

        bool LoadData() override { return true; }
        void DestroyData() override {}

        // "world:<renderer>:<world>", with ":post" when the frame goes on to post effects.
        void Render(float afFrameTime, vyr::cFrustum* apFrustum, vyr::cWorld* apWorld,
                    vyr::cRenderSettings* apSettings, vyr::cRenderTarget* apRenderTarget,
                    bool abSendFrameBufferToPostEffects,
                    vyr::tRendererCallbackList* apCallbackList) override
        {
            (void)afFrameTime;
            mpLastFrustum = apFrustum;
            mpLastSettings = apSettings;
            mpLastTarget = apRenderTarget;
            mpLastCallbacks = apCallbackList;
            // The shared counter as it stood during the call, so a test can tell whether it was
            // raised before or after rendering. It stays -1 until the first Render.
            mlFrameCountAtRender = vyr::iRenderer::mlRenderFrameCount;
            // Renderer "main" and world "hall" give "world:main:hall", or "world:main:hall:post"
            // with the flag set. apWorld is followed for its name and must not be null.
            mpEvents->push_back("world:" + GetName() + ":" + apWorld->GetName() +
                                (abSendFrameBufferToPostEffects ? ":post" : ""));
        }

        vyr::iTexture* GetPostEffectTexture() override { return mpPostEffectTexture; }
        void CopyToFrameBuffer() override {}
        void SetupRenderList() override {}
        void RenderObjects() override {}

        // Set by the test and handed out as it is; not deleted here.
        vyr::iTexture* mpPostEffectTexture = nullptr;
        vyr::cFrustum* mpLastFrustum = nullptr;
        vyr::cRenderSettings* mpLastSettings = nullptr;
        vyr::cRenderTarget* mpLastTarget = nullptr;
        vyr::tRendererCallbackList* mpLastCallbacks = nullptr;
        int mlFrameCountAtRender = -1;

    private:
        tDrawEvents* mpEvents;
    };

    // "post:<name>" for every run of the chain; active effects are switched by the test.
    class RecordingPostEffectComposite : public vyr::cPostEffectComposite
    {
    public:
        RecordingPostEffectComposite(const std::string& asName, tDrawEvents* apEvents)
            : cPostEffectComposite(nullptr), msName(asName), mpEvents(apEvents)
        {
        }

        bool HasActiveEffects() const override { return mbActive; }
        void Render(float afFrameTime, vyr::cFrustum* apFrustum, vyr::iTexture* apInputTexture,
                    vyr::cRenderTarget* apRenderTarget) override
        {
            (void)afFrameTime;
            (void)apFrustum;
            // Kept for comparing, not followed, so a test may pass any texture and target, null
            // included.
            mpLastInput = apInputTexture;
            mpLastTarget = apRenderTarget;
            mpEvents->push_back("post:" + msName);
        }

        bool mbActive = true;
        vyr::iTexture* mpLastInput = nullptr;
        vyr::cRenderTarget* mpLastTarget = nullptr;

    private:
        std::string msName;
        tDrawEvents* mpEvents;
    };

    // "gui3d:<name>" when drawn through a frustum, "gui:<name>" on the screen.
    class RecordingGuiSet : public vyr::cGuiSet
    {
    public:
        RecordingGuiSet(const std::string& asName, tDrawEvents* apEvents, bool abIs3D = false,
                        int alPriority = 0)
            : cGuiSet(asName, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              mpEvents(apEvents)
        {
            // Goes through the base's setters, so code that sorts or selects sets reads these
            // values from the base.
            SetIs3D(abIs3D);
            SetDrawPriority(alPriority);
        }

        void Render(vyr::cFrustum* apFrustum) override
        {
            // The frustum of this call picks the prefix, not the 3D flag from the constructor, so
            // the event tells how the set was really drawn. Without the inner parentheses the name
            // would be added to the "gui:" branch alone.
            mpEvents->push_back((apFrustum != nullptr ? "gui3d:" : "gui:") + GetName());
        }

    private:
        tDrawEvents* mpEvents;
    };
} // namespace vyrtest
