#pragma once
// The "Deferred" renderer: solid geometry fills a G-buffer (colour, normal, depth and, with four
// targets, specular), lights and fog read it and add into an accumulation buffer, translucent
// objects follow on top. Set-up and resources in RendererDeferred.cpp, the frame passes in
// RendererDeferredPasses.cpp, planar reflections in RendererDeferredReflection.cpp.
#include <vector>

#include "graphics/ProgramComboManager.h"
#include "graphics/Renderer.h"
#include "graphics/RendererDeferredLight.h"
#include "math/Frustum.h"

namespace vyr
{
    class iDepthStencilBuffer;
    class cSubMeshEntity;

    // The frame buffers of one G-buffer set, the selector of SetGBuffer.
    enum eGBufferComponents
    {
        eGBufferComponents_Full = 0,          // every G-buffer texture, depth-stencil
        eGBufferComponents_ColorAndDepth = 1, // texture 0, depth-stencil
        eGBufferComponents_Color = 2,         // texture 0
        eGBufferComponents_Depth = 3,         // depth-stencil only
        eGBufferComponents_Normals = 4,       // texture 1
        eGBufferComponents_LinearDepth = 5,   // texture 2
        eGBufferComponents_LastEnum = 6
    };

    enum eDeferredShapeQuality
    {
        eDeferredShapeQuality_Low = 0,
        eDeferredShapeQuality_Medium = 1,
        eDeferredShapeQuality_High = 2,
        eDeferredShapeQuality_LastEnum = 3
    };

    // A point light's sphere is drawn this many times its radius, so that its faces lie about
    // the radius and not inside it.
    constexpr float kDeferredLightShapeScale = 1.12f;

    // Light program features; the index is the bit of the mask.
    enum eDeferredLightFeature
    {
        eDeferredLightFeature_UseDeferredLightShapes = 0x01,
        eDeferredLightFeature_UseBatching = 0x02,
        eDeferredLightFeature_UseSpecular = 0x04,
        eDeferredLightFeature_LightType_Spot = 0x08,
        eDeferredLightFeature_UseGobo = 0x10,
        eDeferredLightFeature_DivideInFrag = 0x20,
        eDeferredLightFeature_UseShadowMap = 0x40
    };
    constexpr int kDeferredLightFeatureNum = 7;
    extern const cProgramComboFeature gvLightFeatureVec[kDeferredLightFeatureNum];

    // Features of the program that draws a group of point lights in one pass (row 1 of the
    // light program manager): two lights without a count feature.
    enum eDeferredLightGroupFeature
    {
        eDeferredLightGroupFeature_UseSpecular = 0x01,
        eDeferredLightGroupFeature_UseThirdLight = 0x02,
        eDeferredLightGroupFeature_UseFourthLight = 0x04,
        // The pass draws a ball around all the lights, not light 0's shape: light 0 too adds
        // nothing from its radius on.
        eDeferredLightGroupFeature_CoverShape = 0x08,
        // Every light's falloff map is a straight ramp, worked out in place of its lookup.
        eDeferredLightGroupFeature_RampFalloff = 0x10
    };
    constexpr int kDeferredLightGroupFeatureNum = 5;
    extern const cProgramComboFeature gvLightGroupFeatureVec[kDeferredLightGroupFeatureNum];
    // The most lights one group pass adds up.
    constexpr int kDeferredLightGroupMax = 4;

    // deferred_light_group_frag.glsl: the G-buffer on units 0-3 as for one light, light i's
    // falloff map on Attenuation0 + i.
    enum eDeferredLightGroupUnit
    {
        eDeferredLightGroupUnit_Color = 0,
        eDeferredLightGroupUnit_Normal = 1,
        eDeferredLightGroupUnit_Depth = 2,
        eDeferredLightGroupUnit_Extra = 3,
        eDeferredLightGroupUnit_Attenuation0 = 4,
        eDeferredLightGroupUnit_Attenuation1 = 5,
        eDeferredLightGroupUnit_Attenuation2 = 6,
        eDeferredLightGroupUnit_Attenuation3 = 7
    };

    enum eDeferredFogFeature
    {
        eDeferredFogFeature_OutsideBox = 0x01,
        eDeferredFogFeature_UseBackside = 0x02
    };
    constexpr int kDeferredFogFeatureNum = 2;
    extern const cProgramComboFeature gvFogAreaFeatureVec[kDeferredFogFeatureNum];

    // Uniform ids of the light, fog, box-light and SSAO programs.
    enum eDeferredProgramVar
    {
        eDeferredVar_avLightPos = 0,
        eDeferredVar_avLightColor = 1,
        eDeferredVar_afInvLightRadius = 2,
        eDeferredVar_afNegFarPlane = 3,
        eDeferredVar_afOneMinusCosHalfSpotFOV = 4,
        eDeferredVar_avLightForward = 5,
        eDeferredVar_a_mtxSpotViewProj = 6,
        eDeferredVar_a_mtxInvViewRotation = 7,
        eDeferredVar_avShadowMapOffsetMul = 8,
        eDeferredVar_afNegInvFarPlane = 9,
        eDeferredVar_afFarPlane = 10,
        eDeferredVar_afScatterLengthMul = 11,
        eDeferredVar_avScreenSize = 12,
        eDeferredVar_avScatterLengthLimits = 13,
        eDeferredVar_avFogStartAndLength = 14,
        eDeferredVar_avFogColor = 15,
        eDeferredVar_avRayCastStart = 16,
        eDeferredVar_a_mtxBoxInvViewModelRotation = 17,
        eDeferredVar_avNegPlaneDistNeg = 18,
        eDeferredVar_avNegPlaneDistPos = 19,
        eDeferredVar_afFalloffExp = 20,
        eDeferredVar_afDepthDiffMul = 21,
        eDeferredVar_afSkipEdgeLimit = 22,
        eDeferredVar_avAreaUv = 23,
        // Light i of a group drawn in one pass: these ids plus i.
        eDeferredVar_avGroupLightPos0 = 24,
        eDeferredVar_avGroupLightColor0 = 28,
        eDeferredVar_afGroupLightInvRadius0 = 32,
        eDeferredVar_avGroupLightRamp0 = 36
    };

    class cRendererDeferred : public iRenderer
    {
    public:
        cRendererDeferred(cGraphics* apGraphics, cResources* apResources);

        ~cRendererDeferred() override;

        // False, logged, when a G-buffer frame buffer is not complete on this driver.
        bool LoadData() override;
        void DestroyData() override;

        iTexture* GetPostEffectTexture() override { return mpAccumBufferTexture; }
        iTexture* GetRefractionTexture() override { return mpRefractionTexture; }
        iTexture* GetReflectionTexture() override { return mpReflectionTexture; }

        // The frame buffer of the current set (the reflection set while reflection settings
        // are drawn), bound over the render target's area.
        void SetGBuffer(eGBufferComponents aComponents);
        iFrameBuffer* GetGBufferFrameBuffer(eGBufferComponents aComponents);
        void SetAccumulationBuffer();
        iFrameBuffer* GetAccumulationFrameBuffer();
        // The main set's depth and stencil, which overlays drawn after the frame may share.
        iDepthStencilBuffer* GetDepthStencilBuffer() const { return mpDepthStencil[0]; }
        iTexture* GetBufferTexture(int alIdx);
        iTexture* GetGbufferTexture(int alIdx) { return GetBufferTexture(alIdx); }

        // Sphere for point lights, pyramid for spot lights, null for box lights; built by
        // LoadData, null after DestroyData.
        iVertexBuffer* GetLightShape(iLight* apLight, eDeferredShapeQuality aQuality) const;

        //------------------------------------------------------------------
        // What LoadData built, for the passes and their tests.

        cProgramComboManager* GetLightProgramManager() const { return mpProgramComboManager; }
        cProgramComboManager* GetFogProgramManager() const { return mpFogProgramManager; }
        iGpuProgram* GetLightStencilProgram() const { return mpLightStencilProgram; }
        iGpuProgram* GetLightBoxProgram(int alIdx) const { return mpLightBoxProgram[alIdx]; }
        iGpuProgram* GetSkyBoxProgram() const { return mpDeferredSkyBoxProgram; }
        iTexture* GetShadowJitterTexture() const { return mpShadowJitterTexture; }
        int GetShadowJitterSize() const { return mlShadowJitterSize; }
        int GetShadowJitterSamples() const { return mlShadowJitterSamples; }
        iVertexBuffer* GetFarPlaneQuad() const { return mpFarPlaneQuad; }
        // This frame's light records and groups.
        const tDeferredLightVec& GetLightRecords() const { return mvTempDeferredLights; }
        const tDeferredLightVec& GetLightList(eDeferredLightList aList) const
        {
            return mvSortedLights[aList];
        }
        // The top-left corner of the far-plane rectangle in view space and its half sizes.
        float GetFarPlane() const { return mfFarPlane; }
        float GetFarTop() const { return mfFarTop; }
        float GetFarRight() const { return mfFarRight; }
        // SSAO and edge-smoothing resources; null while the statics have them off.
        iTexture* GetSSAOTexture() const { return mpSSAOTexture; }
        iTexture* GetSSAOLinearDepthTexture() const { return mpSSAOLinearDepthTexture; }
        iTexture* GetSSAOScatterDiskTexture() const { return mpSSAOScatterDiskTexture; }
        iTexture* GetEdgeSmoothLinearDepthTexture() const { return mpEdgeSmoothLinearDepthTexture; }
        iGpuProgram* GetUnpackDepthProgram() const { return mpUnpackDepthProgram; }
        // 0 horizontal, 1 vertical.
        iGpuProgram* GetSSAOBlurProgram(int alIdx) const { return mpSSAOBlurProgram[alIdx]; }
        iGpuProgram* GetSSAORenderProgram() const { return mpSSAORenderProgram; }
        iGpuProgram* GetEdgeSmoothUnpackDepthProgram() const
        {
            return mpEdgeSmoothUnpackDepthProgram;
        }
        iGpuProgram* GetEdgeSmoothRenderProgram() const { return mpEdgeSmoothRenderProgram; }

        //------------------------------------------------------------------
        // Process-wide settings the game sets before the engine is created.

        // 0: 8-bit RGBA G-buffer targets, 1: 16-bit float. Read by the material types.
        static inline int mGBufferType = 0;
        // 3 or 4 G-buffer colour targets.
        static inline int mlNumOfGBufferTextures = 4;
        static inline bool mbDepthCullLights = true;
        // Point lights inside another light's shape drawn in that light's pass, and the point
        // lights around the camera in one pass over a ball around them all, not one pass each;
        // the picture is the same up to rounding.
        static inline bool mbGroupContainedLights = true;
        static inline bool mbSSAOLoaded = false;
        static inline int mlSSAONumOfSamples = 8;
        static inline int mlSSAOBufferSizeDiv = 2;
        static inline float mfSSAOScatterLengthMul = 0.2f;
        static inline float mfSSAOScatterLengthMin = 0.015f;
        static inline float mfSSAOScatterLengthMax = 0.13f;
        static inline float mfSSAODepthDiffMul = 1.5f;
        static inline float mfSSAOSkipEdgeLimit = 3.0f;
        static inline int mSSAOType = 1;
        static inline bool mbEdgeSmoothLoaded = false;
        static inline bool mbOcclusionTestLargeLights = true;
        static inline bool mbDebugRenderFrameBuffers = false;

    protected:
        void CopyToFrameBuffer() override;
        void SetupRenderList() override;
        void RenderObjects() override;

        // The colour format of the G-buffer textures; a test may force one that cannot be
        // rendered to.
        virtual ePixelFormat GetGBufferPixelFormat() const;

        //------------------------------------------------------------------
        // Frame passes (RendererDeferredPasses.cpp)

        void SetupRenderVariables();
        void SetupGBuffer();
        void RenderZ();
        void RenderGbuffer();
        void RenderGbufferContent();
        void RenderDecals();
        void RenderLights();
        void RenderIllumination();
        void RenderFog();
        void RenderFullScreenFog();
        void RenderTranslucent();
        void RenderDynamicZTemp();
        void RenderDeferredSkyBox();
        void RenderReflectionContent();

        //------------------------------------------------------------------
        // Planar reflections (RendererDeferredReflection.cpp)

        // For a visible world-reflecting object of the translucent pass: its reflection, or
        // the reflection texture cleared once when none is drawn.
        void RenderReflection(iRenderable* apObject);
        // Suspends the frame, draws the world mirrored in the entity's plane into the
        // reflection set and resumes the translucent pass.
        void RenderSubMeshEntityReflection(cSubMeshEntity* apEntity);

        //------------------------------------------------------------------
        // Lights (RendererDeferredLights.cpp)

        void SetupLightsAndRenderQueries();
        void InitLightRendering();
        void RenderLights_Box_StencilFront_RenderBack();
        void RenderLights_Box_RenderBack();
        void RenderLights_StencilBack_ScreenQuad();
        void RenderLights_StencilFront_RenderBack();
        void RenderLights_RenderBack();
        void RenderBackLight(cDeferredLight* apRecord);
        // A point light a group pass can draw: no gobo, no shadow, its whole shape before the
        // far plane.
        bool CanDrawInLightGroup(const cDeferredLight* apRecord) const;
        // Whether apInner adds nothing outside apOuter's shape.
        bool LightShapeContains(const cDeferredLight* apOuter, const cDeferredLight* apInner) const;
        // The lights of the group led by vLights[alOuter] (not drawn, by radius, largest
        // first) into avGroup/avIdx, their count returned. Around the camera the group holds
        // the lights inside a ball around them all, ending before the far plane, and abCover
        // is true.
        int GatherLightGroup(const tDeferredLightVec& avLights,
                             const std::vector<size_t>& avByRadius,
                             const std::vector<bool>& avDrawn, size_t alOuter,
                             cDeferredLight** avGroup, size_t* avIdx, bool& abCover) const;
        // Draws apLights[0]'s shape, or with abOverScreen the whole screen, every light adding
        // nothing from its radius on, with the program that adds all alCount (2 to
        // kDeferredLightGroupMax) lights' shares; false, with nothing drawn, when the program
        // cannot be built.
        bool RenderLightGroup(cDeferredLight* const* apLights, int alCount, bool abOverScreen);
        void RenderBoxLight(cDeferredLight* apLight);
        void RenderLightShadowMap(cDeferredLight* apLight);
        // The bound program, null when it cannot be built.
        iGpuProgram* SetupProgramAndTextures(cDeferredLight* apLight, unsigned int alFeatures);
        void SetupLightProgramVariables(iGpuProgram* apProgram, cDeferredLight* apLight);
        void RenderShadowMapWhenNeeded(cDeferredLight* apLight, bool abStencilGroup);
        // False, with nothing logged or set, when the group has no lights.
        bool BeginLightGroup(eDeferredLightList aGroup, const char* asName);
        void EndLightGroup(const char* asName);
        // Batches of eight, one stencil bit per light: marking, then drawing where it is set.
        void RenderStencilBatches(eDeferredLightList aGroup);
        void RenderStencilLight(cDeferredLight* apRecord, unsigned int alBit);
        void LogLight(const char* asWhat, iLight* apLight);
        void SetGBufferTexturesOnUnits();
        void DeleteLightRecords();

        // Depth, blending and channels of a pass, alpha always solid.
        void SetPassState(bool abDepthTest, bool abDepthWrite, eMaterialBlendMode aBlend,
                          eMaterialChannelMode aChannel);
        void LogPassStart(const char* asName);
        void LogPassEnd();

        //------------------------------------------------------------------
        // Ambient occlusion and edge smoothing (RendererDeferredSSAO.cpp)

        void RenderSSAO();
        void RenderEdgeSmooth();

    private:
        bool CreateGBufferSet(int alSet, const cVector2l& avSize);
        void LoadPrograms();
        // The spheres and the pyramid from the core meshes; a missing one ends the program.
        void LoadLightShapes();
        void DestroyGBufferSet(int alSet);
        int CurrentSet() const;
        void LoadSSAOData();
        void LoadEdgeSmoothData();
        void DestroySSAOData();
        void DestroyEdgeSmoothData();
        // The SSAO size divisor, at least 1.
        static int SSAOBufferSizeDiv();
        // The nearest count the scatter disk can hold, with a warning when it is not the
        // requested one.
        static int SSAOSampleCount(int alRequested);
        // State of both passes: no blending, depth off, the far-plane flat projection.
        void SetupScreenSpacePass();
        // A white far-plane quad with flipped UVs, in pixels of the texture it reads.
        void DrawFarPlaneQuad(const cVector2f& avMinUV, const cVector2f& avMaxUV);
        // The size of the current set's G-buffer textures.
        cVector2l GBufferSize();
        // Makes an SSAO or edge-smoothing buffer current over its bottom-left avUsed pixels,
        // without the target's scissor region.
        void SetScratchFrameBuffer(iFrameBuffer* apBuffer, const cVector2l& avUsed);
        // The render target's area in the current G-buffer, in texels of a rectangle texture
        // at avScale of the G-buffer's size, as flipped UVs.
        void GetTargetAreaUV(const cVector2f& avScale, cVector2f& avMinUV, cVector2f& avMaxUV);

        iVertexBuffer* mpShapeSphere[eDeferredShapeQuality_LastEnum] = {};
        // The radius of the ball inside the medium sphere as drawn, per unit of light radius;
        // 0 when it could not be read from the mesh (then no light is grouped).
        float mfMediumSphereInnerRadius = 0;
        iVertexBuffer* mpShapePyramid = nullptr;
        iVertexBuffer* mpFarPlaneQuad = nullptr;
        float mfLastFrustumFOV = -1;
        float mfLastFrustumFarPlane = -1;

        float mfFarPlane = 0;
        float mfFarTop = 0, mfFarBottom = 0, mfFarLeft = 0, mfFarRight = 0;
        cMatrixf m_mtxInvView = cMatrixf::Identity;
        float mfMinLargeLightNormalizedArea = 0.04f;
        int mlMinLargeLightArea = 0;
        float mfShadowDistanceMedium = 10, mfShadowDistanceLow = 20, mfShadowDistanceNone = 40;
        bool mbStencilNeedClearing = false;

        iFrameBuffer* mpGBuffer[2][eGBufferComponents_LastEnum] = {};
        iFrameBuffer* mpAccumBuffer[2] = {};
        iTexture* mpGBufferTexture[2][4] = {};
        int mlGBufferTextureNum = 0;
        iTexture* mpAccumBufferTexture = nullptr;
        iTexture* mpRefractionTexture = nullptr;
        iTexture* mpReflectionTexture = nullptr;
        iDepthStencilBuffer* mpDepthStencil[2] = {};
        bool mbReflectionTextureCleared = false;
        // The mirrored view and its target while a reflection is drawn.
        cFrustum mReflectionFrustum;
        cRenderTarget mReflectionTarget;

        iTexture* mpShadowJitterTexture = nullptr;
        int mlShadowJitterSize = 0;
        int mlShadowJitterSamples = 0;

        iGpuProgram* mpDeferredSkyBoxProgram = nullptr;
        iGpuProgram* mpLightStencilProgram = nullptr;
        iGpuProgram* mpLightBoxProgram[2] = {};
        cProgramComboManager* mpFogProgramManager = nullptr;

        iTexture* mpSSAOLinearDepthTexture = nullptr;
        iTexture* mpSSAOTexture = nullptr;
        iTexture* mpSSAOBlurTexture = nullptr;
        iTexture* mpSSAOScatterDiskTexture = nullptr;
        iTexture* mpEdgeSmoothLinearDepthTexture = nullptr;
        iTexture* mpEdgeSmoothCopyTexture = nullptr; // the temporary buffer's, not owned
        iFrameBuffer* mpSSAOLinearDepthBuffer = nullptr;
        iFrameBuffer* mpSSAOBuffer = nullptr;
        iFrameBuffer* mpSSAOBlurBuffer = nullptr;
        iFrameBuffer* mpEdgeSmoothLinearDepthBuffer = nullptr;
        iGpuProgram* mpUnpackDepthProgram = nullptr;
        iGpuProgram* mpSSAOBlurProgram[2] = {};
        iGpuProgram* mpSSAORenderProgram = nullptr;
        iGpuProgram* mpEdgeSmoothUnpackDepthProgram = nullptr;
        iGpuProgram* mpEdgeSmoothRenderProgram = nullptr;

        tDeferredLightVec mvTempDeferredLights;
        tDeferredLightVec mvSortedLights[eDeferredLightList_LastEnum];
        // The grouping's scratch, kept between frames.
        std::vector<bool> mvLightDrawn;
        std::vector<size_t> mvLightsByRadius;

        bool mbDataLoaded = false;
    };
} // namespace vyr
