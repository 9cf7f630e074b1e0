#pragma once
// Base of the renderers the graphics module keeps by eRenderer (deferred, simple, wire frame):
// per-view render settings, the frame's set-up and tear-down around the subclass's passes,
// visibility with frustum and occlusion culling over the world's box trees (RendererCulling,
// RendererOcclusionQueries), spot-light shadow maps kept in pools (RendererShadows), the basic
// sky box, the drawing helpers the passes share (RendererView) and the box shape and
// depth-only program.
#include <list>
#include <vector>

#include "graphics/Color.h"
#include "graphics/MaterialType.h"
#include "graphics/OcclusionQueryObject.h"
#include "graphics/RenderFunctions.h"
#include "graphics/RenderList.h"
#include "graphics/ShadowMap.h"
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
    class iRenderableContainer;
    class cMaterial;
    class cProgramComboManager;
    class iGpuProgram;
    class iOcclusionQuery;
    class iRenderer;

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

    enum eRendererMessage
    {
        eRendererMessage_PostSolid = 0,
        eRendererMessage_PostTranslucent = 1,
        eRendererMessage_PostGBuffer = 2,
        eRendererMessage_LastEnum = 3
    };

    class cFogArea;

    // What the fog pass knows of one fog area for the view being drawn.
    class cFogAreaRenderData
    {
    public:
        cFogArea* mpFogArea = nullptr;
        bool mbInsideNearFrustum = false;
        cVector3f mvBoxSpaceFrustumOrigin = cVector3f(0, 0, 0);
        cMatrixf m_mtxInvBoxSpace = cMatrixf::Identity;
    };
    typedef std::vector<cFogAreaRenderData> tFogAreaRenderDataVec;

    // Per-view options and state of rendering. A top-level object owns a nested one that is
    // used while the world is drawn again for a reflection.
    class cRenderSettings
    {
    public:
        explicit cRenderSettings(bool abIsReflection = false);
        ~cRenderSettings();

        cRenderSettings(const cRenderSettings&) = delete;
        cRenderSettings& operator=(const cRenderSettings&) = delete;

        // Copies the options the reflection must share into the nested settings.
        void SetupReflectionSettings();
        // Forgets the visible nodes of this and every nested settings object.
        void ResetVariables();

        void ResetOcclusionPlanes() { mvOcclusionPlanes.clear(); }
        void AddOcclusionPlane(const cPlanef& aPlane) { mvOcclusionPlanes.push_back(aPlane); }

        //------------------------------------------------------------------
        // Custom occlusion objects of this frame, with queries from the renderer's pool.

        void AssignOcclusionObject(iRenderer* apRenderer, void* apSource, int alCustomIndex,
                                   iVertexBuffer* apVtxBuffer, cMatrixf* apMatrix,
                                   bool abDepthTest);
        // Waits for the count when it is not read back yet; 0 for what was not assigned.
        int RetrieveOcclusionObjectSamples(iRenderer* apRenderer, void* apSource,
                                           int alCustomIndex);
        void WaitAndRetrieveAllOcclusionQueries(iRenderer* apRenderer);
        // At the end of a frame: the queries go back to the renderer, the entries stay.
        void ClearOcclusionObjects(iRenderer* apRenderer);

        int mlOcclusionObjectCount = 0;
        tOcclusionQueryObjectVec mvOcclusionObjects;
        tOcclusionQueryObjectMap mmapOcclusionObjects;
        // Filled by the light pass; queries still held are deleted with the settings.
        tLightOcclusionPairVec mvLightOcclusionPairs;

        cRenderList* mpRenderList;
        cVisibleRCNodeTracker* mpVisibleNodeTracker;
        cRenderSettings* mpReflectionSettings = nullptr;

        tFogAreaRenderDataVec mvFogRenderData;

        bool mbLog = false;
        cColor mClearColor = cColor(0, 0, 0, 0);
        int mlObjectsBeforeOcclusionQueries = 0;
        int mlMinVisibleSamples = 3;
        bool mbIsReflection;
        bool mbClipReflectionScreenRect = true;
        bool mbUseOcclusionCulling = true;
        bool mbUseEdgeSmooth = false;
        tPlanefVec mvOcclusionPlanes;
        bool mbUseCallbacks = true;
        // The largest shadow map a light of this view gets; reflections take Medium.
        eShadowMapResolution mMaxShadowMapResolution;
        bool mbUseScissorRect = false;
        cVector2l mvScissorRectPos = cVector2l(0, 0);
        cVector2l mvScissorRectSize = cVector2l(0, 0);
        bool mbRenderWorldReflection = true;
        bool mbRenderShadows = true;
        float mfShadowMapBias = 4.0f;
        float mfShadowMapSlopeScaleBias = 2.0f;
        bool mbSSAOActive;
        int mlRenderedLightCount = 0;
        int mlRenderedNodeBoxCount = 0;

    private:
        void DeleteOcclusionQueryData();
    };

    class iRenderer : public iRenderFunctions
    {
    public:
        // Without a graphics module (test stand-ins) the renderer has no device and no shapes.
        iRenderer(const tString& asName, cGraphics* apGraphics, cResources* apResources,
                  int alComboSetupRows = 0);
        virtual ~iRenderer();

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
                            tRendererCallbackList* apCallbackList);

        // A frame is suspended with EndRendering(false) and resumed with
        // BeginRendering(..., false), which binds, clears and empties nothing.
        void BeginRendering(float afFrameTime, cFrustum* apFrustum, cWorld* apWorld,
                            cRenderSettings* apSettings, cRenderTarget* apRenderTarget,
                            bool abSendFrameBufferToPostEffects,
                            tRendererCallbackList* apCallbackList, bool abFullFrame);
        void EndRendering(bool abFullFrame);

        void RunCallback(eRendererMessage aMessage);
        void SetOcclusionPlanesActive(bool abX) { mbOcclusionPlanesActive = abX; }

        // Ends the program when the mesh cannot be turned into a buffer: the shapes built
        // from it are needed by every frame.
        iVertexBuffer* LoadVertexBufferFromMesh(const tString& asMeshName, tFlag alVtxToCopy);

        void SetMaterialTextures(eMaterialRenderMode aMode, cMaterial* apMaterial);
        void SetMaterialProgram(eMaterialRenderMode aMode, cMaterial* apMaterial);
        void DrawCurrentMaterial(eMaterialRenderMode aMode, iRenderable* apObject);
        void RenderZObject(iRenderable* apObject, cFrustum* apCustomFrustum);

        //------------------------------------------------------------------
        // Visibility culling (RendererCulling.cpp) and occlusion queries
        // (RendererOcclusionQueries.cpp).

        // Handles one visible object; true when it drew something.
        typedef bool (*tRenderableCallbackFunc)(iRenderer* apRenderer, iRenderable* apObject);

        // Frustum only: adds the visible objects of a container that match the flag mask to
        // the current render list.
        void CheckForVisibleAndAddToList(iRenderableContainer* apContainer, tFlag alNeededFlags);
        // Occlusion culling over the selected containers (bit 1 static, bit 2 dynamic): nodes
        // nearest first, objects drawn into depth as they are found, nodes hidden last frame
        // tested by a box query first. A null callback adds to the list and draws depth.
        // With abDeferLeafQueries, the queries of leaves seen last frame (drawn at once) and of
        // leaves that hold nothing but lights are not waited for here: nothing drawn into depth
        // depends on them, so the frame goes on; RetrieveDeferredLeafNodes marks them seen and
        // adds the lights after the G-buffer, before the lights are set up.
        void CheckForVisibleObjectsAddToListAndRenderZ(cVisibleRCNodeTracker* apTracker,
                                                       tFlag alContainerFlags, tFlag alNeededFlags,
                                                       bool abSetupStates,
                                                       tRenderableCallbackFunc apCallback,
                                                       bool abDeferLeafQueries = false);
        // Waits for the deferred leaf queries, marks the leaves seen and adds what they hold
        // that was not drawn yet.
        void RetrieveDeferredLeafNodes(cVisibleRCNodeTracker* apTracker, tFlag alNeededFlags);
        bool CheckNodeIsVisible(iRenderableContainerNode* apNode);
        bool CheckObjectIsVisible(iRenderable* apObject, tFlag alNeededFlags);
        bool RenderObjectZAndAddToRenderList(iRenderable* apObject);
        static bool RenderObjectZAndAddToRenderListStaticCallback(iRenderer* apRenderer,
                                                                  iRenderable* apObject);

        // Pooled: a query is created on the device only when the pool is empty.
        iOcclusionQuery* GetOcclusionQuery();
        void ReleaseOcclusionQuery(iOcclusionQuery* apQuery);
        int GetActiveOcclusionQueryNum() const { return mlActiveOcclusionQueryNum; }
        int GetFreeOcclusionQueryNum() const
        {
            return static_cast<int>(mvOcclusionQueryPool.size());
        }

        // Draws the custom occlusion objects the render list's query users assign.
        void AssignAndRenderOcclusionQueryObjects(bool abSetFrameBuffer,
                                                  iFrameBuffer* apFrameBuffer,
                                                  bool abUseTargetArea);
        void WaitAndRetrieveAllOcclusionQueries();
        // Reads the light pass's queries back; without waiting, a missing result is 0.
        void RetrieveAllLightOcclusionPair(bool abWait);

        // Fog areas: how much of an object's colour an area lets through (1 unfogged), and
        // where a ray from the area-local origin enters and leaves the unit box.
        float GetFogAreaVisibilityForObject(cFogAreaRenderData* apFogData, iRenderable* apObject);
        bool CheckFogAreaRayIntersection(const cMatrixf& a_mtxInvBoxModelMatrix,
                                         const cVector3f& avBoxSpaceRayStart,
                                         const cVector3f& avRayDir, float& afT0, float& afT1);

        cRenderSettings* GetCurrentSettings() const { return mpCurrentSettings; }
        cRenderList* GetCurrentRenderList() const { return mpCurrentRenderList; }
        float GetFrameTime() const { return mfCurrentFrameTime; }
        const tPlanefVec& GetOcclusionPlanes() const { return mvCurrentOcclusionPlanes; }
        cRendererCallbackFunctions* GetCallbackFunctions() const { return mpCallbackFunctions; }

        // The colour texture of the current target's frame buffer, which post effects read;
        // null when the target has none.
        virtual iTexture* GetPostEffectTexture();

        // The copied screen behind refracting objects and the rendered planar reflection;
        // renderers without them answer null.
        virtual iTexture* GetRefractionTexture() { return nullptr; }
        virtual iTexture* GetReflectionTexture() { return nullptr; }

        //------------------------------------------------------------------
        // Custom occlusion objects: a renderable queues a buffer drawn with a matrix this
        // frame and later reads how many samples passed. Outside a frame nothing is queued
        // and 0 samples come back, so whatever depends on them stays hidden.

        virtual void AssignOcclusionObject(void* apSource, int alCustomIndex,
                                           iVertexBuffer* apVtxBuffer, cMatrixf* apMatrix,
                                           bool abDepthTest);
        virtual int RetrieveOcclusionObjectSamples(void* apSource, int alCustomIndex);
        // The unit cube centred on the origin, drawn for bounding boxes and occlusion objects.
        iVertexBuffer* GetShapeBoxVertexBuffer() const { return mpShapeBox; }

        //------------------------------------------------------------------
        // Frame state the material types read while drawing. Valid between the begin and
        // end of a frame; null or zero outside one.

        cFrustum* GetCurrentFrustum() const { return mpCurrentFrustum; }
        cWorld* GetCurrentWorld() const { return mpCurrentWorld; }
        // Pixels of the current render target.
        const cVector2l& GetRenderTargetSize() const { return mvRenderTargetSize; }
        // The lights of the current render list, in list order. Read from the list itself:
        // culling fills it inside RenderObjects, after the frame has begun.
        const tRendererLightVec& GetCurrentLights() const
        {
            static const tRendererLightVec vNone;
            return mpCurrentRenderList != nullptr ? mpCurrentRenderList->mvLights : vNone;
        }
        // Fog alpha of the translucent object being drawn: 1, times its visibility through
        // each fog area when its material is affected by fog.
        float GetTempAlpha() const { return mfTempAlpha; }

        //------------------------------------------------------------------
        // Shadow maps of spot lights. For one light in a frame: the resolution from
        // GetShadowMapResolution; when SetupShadowMapRendering finds casters, a map from
        // GetShadowMapData, rendered with RenderShadowMap only when ShadowMapNeedsUpdate.

        void CreateAndAddShadowMap(eShadowMapResolution aResolution, const cVector3l& avSize,
                                   ePixelFormat aFormat);
        // The map this light had last, else the least recently used one; null for an empty
        // pool. A pool of one map always answers that map and leaves its stamp alone.
        cShadowMapData* GetShadowMapData(eShadowMapResolution aResolution, iLight* apLight);
        // The lower of the two.
        eShadowMapResolution GetShadowMapResolution(eShadowMapResolution aWanted,
                                                    eShadowMapResolution aMax);
        // False only when the map still holds this light, unchanged, with the same casters;
        // true refills the caches, so the caller must render the map then.
        bool ShadowMapNeedsUpdate(iLight* apLight, cShadowMapData* apShadowData);
        // Gathers and sorts the light's casters; false when there is nothing to draw.
        bool SetupShadowMapRendering(iLight* apLight);
        void RenderShadowMap(iLight* apLight, iFrameBuffer* apFrameBuffer);
        void DestroyShadowMaps();

        const tShadowMapDataVec& GetShadowMapVec(eShadowMapResolution aResolution) const
        {
            return mvShadowMapData[aResolution];
        }
        // The casters of the light last set up.
        const tRenderableVec& GetShadowCasterVec() const { return mvShadowCasters; }

        //------------------------------------------------------------------
        // Drawing helpers of the passes (RendererView.cpp)

        // A quad with 4-float positions and 3-float UVs, corners counter-clockwise from
        // avPos; flipping swaps the v coordinates only.
        iVertexBuffer* CreateQuadVertexBuffer(eVertexBufferType aType, const cVector3f& avPos,
                                              const cVector2f& avSize,
                                              const cVector2f& avMinUV = cVector2f(0, 0),
                                              const cVector2f& avMaxUV = cVector2f(1, 1),
                                              bool abFlipV = false);
        void UpdateqQuadVertexPostion(iVertexBuffer* apVtxBuffer, const cVector3f& avPos,
                                      const cVector2f& avSize, bool abUpdateData);

        // The world's sky box around the camera, inside the far plane.
        void RenderBasicSkyBox();

        // Scissors the light's sphere on screen; the matrix holds the light in view space.
        bool SetupLightScissorRect(iLight* apLight, cMatrixf* apViewSpaceMatrix);
        const cRect2l& GetLightScissorRect() const { return mLightScissorRect; }
        // A screen rectangle enclosing the object's projection, grown by afTanHalfFov (0:
        // from the frustum) times its size on each side and kept on screen.
        cRect2l GetClipRectFromObject(iRenderable* apObject, float afPaddingPercent,
                                      cFrustum* apFrustum, const cVector2l& avScreenSize,
                                      float afTanHalfFov);

        // False only for a one-sided sub-mesh seen from its back.
        bool CheckRenderablePlaneIsVisible(iRenderable* apObject, cFrustum* apFrustum);

        // Fills the settings' fog data from the render list's fog areas, farthest first when
        // sorted.
        void SetupFogRenderDataArray(bool abSort);
        // Whether the near plane of the current frustum touches the unit box of the area.
        bool CheckFogAreaInsideNearPlane(const cMatrixf& a_mtxInvBoxModelMatrix);

        // Depth only, no colour; built with the shapes at the first frame.
        iGpuProgram* GetDepthOnlyProgram() const { return mpDepthOnlyProgram; }

        //------------------------------------------------------------------
        // Process-wide settings the game sets before the engine is created.

        // 0 low, 1 medium, 2 high; and the size class of the shadow-map pool.
        static inline int mShadowMapQuality = 1;
        static inline eShadowMapResolution mShadowMapResolution = eShadowMapResolution_High;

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
        virtual void CopyToFrameBuffer() = 0;
        virtual void SetupRenderList() = 0;
        virtual void RenderObjects() = 0;

        // The shapes come from core meshes, loaded at the first frame so that a module set up
        // without core content can still start.
        void LoadShapes();

        cResources* mpResources;

        float mfDefaultAlphaLimit = 0.5f;
        bool mbSetFrameBufferAtBeginRendering = true;
        bool mbClearFrameBufferAtBeginRendering = true;
        bool mbOcclusionPlanesActive = false;
        // Opaque world fog with fog culling becomes an occlusion plane at the fog end.
        bool mbFogAsOcclusionPlane = false;
        float mfCurrentFrameTime = 0;
        cRenderSettings* mpCurrentSettings = nullptr;
        cRenderList* mpCurrentRenderList = nullptr;
        bool mbSendFrameBufferToPostEffects = false;
        tRendererCallbackList* mpCallbackList = nullptr;
        tPlanefVec mvCurrentOcclusionPlanes;
        cRendererCallbackFunctions* mpCallbackFunctions = nullptr;
        // Where a frame goes that must reach post effects but was aimed at the screen.
        cRenderTarget mPostEffectTarget;
        iVertexBuffer* mpLoadedShapeBox = nullptr;

        cWorld* mpCurrentWorld = nullptr;
        float mfTempAlpha = 1;
        iVertexBuffer* mpShapeBox = nullptr;

        //------------------------------------------------------------------
        // Shadow maps (RendererShadows.cpp)

        void GetShadowCasters(iRenderableContainer* apContainer, tRenderableVec& avObjects,
                              cFrustum* apLightFrustum);
        void RenderShadowCastersNormal(cFrustum* apLightFrustum);
        void RenderShadowCaster(iRenderable* apObject, cFrustum* apLightFrustum);
        // Draws a caster found by the occlusion-query walk; whether it drew.
        bool RenderShadowCasterCHC(iRenderable* apObject);
        static bool RenderShadowCasterCHCStaticCallback(iRenderer* apRenderer,
                                                        iRenderable* apObject);
        // Hook for a finer test of whether a caster can shadow anything in view.
        bool CheckShadowCasterContributesToView(iRenderable* apObject)
        {
            (void)apObject;
            return true;
        }

        tShadowMapDataVec mvShadowMapData[eShadowMapResolution_LastEnum];
        tRenderableVec mvShadowCasters;
        cFrustum* mpShadowMapLightFrustum = nullptr;

        //------------------------------------------------------------------
        // Programs and view helpers

        void LoadDepthOnlyProgram();
        void AddFogOcclusionPlane();

        cProgramComboManager* mpProgramComboManager = nullptr;
        iGpuProgram* mpDepthOnlyProgram = nullptr;
        bool mbDepthOnlyProgramTried = false;
        cMatrixf m_mtxSkyBox = cMatrixf::Identity;
        cRect2l mLightScissorRect = cRect2l(0, 0, 0, 0);
        float mfScissorLastFov = 0;
        float mfScissorLastTanHalfFov = 0;

    private:
        //------------------------------------------------------------------
        // Culling and the query pool.

        class cNodeQueue;
        void DeleteOcclusionQueryPool();
        void AddFrustumVisibleNodeToList(iRenderableContainerNode* apNode, tFlag alNeededFlags);
        void PushNodeChildrenToStack(cNodeQueue& aQueue, iRenderableContainerNode* apNode,
                                     tFlag alNeededFlags);
        int RenderAndAddNodeObjects(iRenderableContainerNode* apNode,
                                    tRenderableCallbackFunc apCallback, tFlag alNeededFlags);
        void AddAndRenderNodeOcclusionQuery(std::list<cNodeOcclusionPair>& alstPending,
                                            iRenderableContainerNode* apNode,
                                            bool abObjectsRendered);
        void RenderNodeBoundingBox(iRenderableContainerNode* apNode);
        void PushUpVisibility(cVisibleRCNodeTracker* apTracker, iRenderableContainerNode* apNode);
        bool NodeHoldsOnlyLights(iRenderableContainerNode* apNode, tFlag alNeededFlags);
        // Adds the node's objects and marks it seen when its query counted enough samples.
        void ResolveNodeQuery(cVisibleRCNodeTracker* apTracker, const cNodeOcclusionPair& aPair,
                              tRenderableCallbackFunc apCallback, tFlag alNeededFlags);

        int mlActiveOcclusionQueryNum = 0;
        std::vector<iOcclusionQuery*> mvOcclusionQueryPool;
        tOcclusionQueryObjectVec mvSortedOcclusionObjects;
        std::vector<cNodeOcclusionPair> mvDeferredLeafNodes;

        tString msName;
        float mfTimeCount;
    };
} // namespace vyr
