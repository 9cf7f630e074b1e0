#pragma once
// Base of the renderers the graphics module keeps by eRenderer. The render pipeline arrives
// with the renderer subsystem; what exists now is the life cycle the module drives.
#include <list>
#include <vector>

#include "graphics/RenderFunctions.h"
#include "math/MathTypes.h"
#include "scene/VisibleRCNodeTracker.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cFrustum;
    class cGraphics;
    class cResources;
    class cWorld;
    class iFrameBuffer;
    class iLight;
    class iLowLevelGraphics;
    class iTexture;
    class iVertexBuffer;

    typedef std::vector<iLight*> tRendererLightVec;

    // Handed to renderer callbacks and debug drawing so they can reach the device.
    class cRendererCallbackFunctions
    {
    public:
        explicit cRendererCallbackFunctions(iLowLevelGraphics* apLowLevelGraphics)
            : mpLowLevelGraphics(apLowLevelGraphics)
        {
        }
        iLowLevelGraphics* GetLowLevelGraphics() const { return mpLowLevelGraphics; }

    private:
        iLowLevelGraphics* mpLowLevelGraphics;
    };

    // Implemented by the game; told at fixed points of a frame.
    class iRendererCallback
    {
    public:
        virtual ~iRendererCallback() {}
        virtual void OnPostSolidDraw(cRendererCallbackFunctions* apFunctions) = 0;
        virtual void OnPostTranslucentDraw(cRendererCallbackFunctions* apFunctions) = 0;
        virtual void OnPostPostGBufferDraw(cRendererCallbackFunctions* apFunctions)
        {
            (void)apFunctions;
        }
    };
    typedef std::list<iRendererCallback*> tRendererCallbackList;
    typedef tRendererCallbackList::iterator tRendererCallbackListIt;

    // Per-view rendering state. So far only what the scene needs of it: the visible-node
    // tracker, which must forget the nodes of a world the view no longer shows.
    class cRenderSettings
    {
    public:
        explicit cRenderSettings(bool abIsReflection = false)
            : mpVisibleNodeTracker(new cVisibleRCNodeTracker()), mbIsReflection(abIsReflection)
        {
        }
        ~cRenderSettings() { delete mpVisibleNodeTracker; }

        cRenderSettings(const cRenderSettings&) = delete;
        cRenderSettings& operator=(const cRenderSettings&) = delete;

        void ResetVariables() { mpVisibleNodeTracker->Reset(); }

        cVisibleRCNodeTracker* mpVisibleNodeTracker;
        bool mbIsReflection;
    };

    class iRenderer : public iRenderFunctions
    {
    public:
        iRenderer(const tString& asName, cGraphics* apGraphics, cResources* apResources)
            : mpResources(apResources), msName(asName), mfTimeCount(0)
        {
            mpGraphics = apGraphics;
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

        // Draws the world through the frustum into the target; the scene calls it once per
        // visible viewport and frame.
        virtual void Render(float afFrameTime, cFrustum* apFrustum, cWorld* apWorld,
                            cRenderSettings* apSettings, cRenderTarget* apRenderTarget,
                            bool abSendFrameBufferToPostEffects,
                            tRendererCallbackList* apCallbackList)
        {
            (void)afFrameTime, (void)apFrustum, (void)apWorld, (void)apSettings;
            (void)apRenderTarget, (void)abSendFrameBufferToPostEffects, (void)apCallbackList;
        }
        // The colour texture of the current target's frame buffer, which post effects read.
        virtual iTexture* GetPostEffectTexture() { return nullptr; }

        // The copied screen behind refracting objects and the rendered planar reflection;
        // renderers without them answer null.
        virtual iTexture* GetRefractionTexture() { return nullptr; }
        virtual iTexture* GetReflectionTexture() { return nullptr; }

        //------------------------------------------------------------------
        // Custom occlusion objects: a renderable queues a buffer drawn with a matrix this
        // frame and later reads how many samples passed. A renderer that runs no queries
        // reports 0 samples, so whatever depends on them stays hidden.

        virtual void AssignOcclusionObject(void* apSource, int alCustomIndex,
                                           iVertexBuffer* apVtxBuffer, cMatrixf* apMatrix,
                                           bool abDepthTest)
        {
            (void)apSource;
            (void)alCustomIndex;
            (void)apVtxBuffer;
            (void)apMatrix;
            (void)abDepthTest;
        }
        virtual int RetrieveOcclusionObjectSamples(void* apSource, int alCustomIndex)
        {
            (void)apSource;
            (void)alCustomIndex;
            return 0;
        }
        // The unit cube centred on the origin, drawn for bounding boxes and occlusion objects.
        iVertexBuffer* GetShapeBoxVertexBuffer() const { return mpShapeBox; }

        //------------------------------------------------------------------
        // Frame state the material types read while drawing. Valid between the begin and
        // end of a frame; null or zero outside one.

        cFrustum* GetCurrentFrustum() const { return mpCurrentFrustum; }
        cWorld* GetCurrentWorld() const { return mpCurrentWorld; }
        // Pixels of the current render target.
        const cVector2l& GetRenderTargetSize() const { return mvRenderTargetSize; }
        // The lights of the current render list, in list order.
        const tRendererLightVec& GetCurrentLights() const { return mvCurrentLights; }
        // Fog alpha of the translucent object being drawn: 1, times its visibility through
        // each fog area when its material is affected by fog.
        float GetTempAlpha() const { return mfTempAlpha; }

        //------------------------------------------------------------------
        // Process-wide settings the game sets before the engine is created.

        static inline bool mbRefractionEnabled = true;
        // Parallax mapping of the solid type: the method (0 simple, else relief where the card
        // has shader model 3) and whether height maps are used at all.
        static inline int mParallaxQuality = 0;
        static inline bool mbParallaxEnabled = true;
        // Divisor of the reflection map size.
        static inline int mlReflectionSizeDiv = 2;
        // Number of the current render frame; the render list stamps what it takes with it.
        static inline int mlRenderFrameCount = 0;

    protected:
        cResources* mpResources;

        cWorld* mpCurrentWorld = nullptr;
        tRendererLightVec mvCurrentLights;
        float mfTempAlpha = 1;
        iVertexBuffer* mpShapeBox = nullptr;

    private:
        tString msName;
        float mfTimeCount;
    };
} // namespace vyr
