/*
 * Builds, hands out and frees the graphics objects of the deferred renderer: G-buffers,
 * accumulation buffers, shadow maps, shader programs and light meshes. Buffers exist in two sets,
 * 0 for the main view and 1 for reflections, and the accessors pick one by the current settings.
 * LoadData first destroys what an earlier load left, then creates the buffers and the shadow data
 * before the programs, because the shader defines are derived from them. A flag raised before the
 * first creation lets DestroyData clean up after a load that stopped halfway.
 */
#include "graphics/RendererDeferred.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/DepthStencilBuffer.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/GpuShader.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Texture.h"
#include "graphics/TextureCreator.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "resources/GpuShaderManager.h"
#include "resources/Resources.h"
#include "scene/Light.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"
#include "system/String.h"

namespace vyr
{
    // Each entry is a define that can be switched per program, with the shader stages it applies
    // to. LoadPrograms passes the table with kDeferredLightFeatureNum as its length, so the two
    // have to change together.
    const cProgramComboFeature gvLightFeatureVec[kDeferredLightFeatureNum] = {
        cProgramComboFeature("UseDeferredLightShapes", eProgramComboStage_Vertex),
        cProgramComboFeature("UseBatching",
                             eProgramComboStage_Vertex | eProgramComboStage_Fragment),
        cProgramComboFeature("UseSpecular", eProgramComboStage_Fragment),
        cProgramComboFeature("LightType_Spot",
                             eProgramComboStage_Vertex | eProgramComboStage_Fragment),
        cProgramComboFeature("UseGobo", eProgramComboStage_Fragment),
        cProgramComboFeature("DivideInFrag",
                             eProgramComboStage_Vertex | eProgramComboStage_Fragment),
        cProgramComboFeature("UseShadowMap", eProgramComboStage_Fragment,
                             eDeferredLightFeature_LightType_Spot),
    };

    // These touch the fragment stage alone, so the combinations of a light group differ only in
    // their fragment shader.
    const cProgramComboFeature gvLightGroupFeatureVec[kDeferredLightGroupFeatureNum] = {
        cProgramComboFeature("UseSpecular", eProgramComboStage_Fragment),
        cProgramComboFeature("UseThirdLight", eProgramComboStage_Fragment),
        cProgramComboFeature("UseFourthLight", eProgramComboStage_Fragment),
        cProgramComboFeature("CoverShape", eProgramComboStage_Fragment),
        cProgramComboFeature("RampFalloff", eProgramComboStage_Fragment),
    };

    // Both switches reach the vertex and the fragment stage, so the two shaders of a fog program
    // agree on them.
    const cProgramComboFeature gvFogAreaFeatureVec[kDeferredFogFeatureNum] = {
        cProgramComboFeature("OutsideBox", eProgramComboStage_Vertex | eProgramComboStage_Fragment),
        cProgramComboFeature("UseBackside",
                             eProgramComboStage_Vertex | eProgramComboStage_Fragment),
    };

    namespace
    {
        // The radius of the largest ball about the origin inside a closed mesh around it: its
        // triangles' nearest plane. 0 without positions or triangles.
        float InnerRadius(iVertexBuffer* apShape)
        {
            const float* pPos = apShape->GetFloatArray(eVertexBufferElement_Position);
            const unsigned int* pIdx = apShape->GetIndices();
            const int lStride = apShape->GetElementNum(eVertexBufferElement_Position);
            const int lVtxNum = apShape->GetVertexNum();
            const int lIdxNum = apShape->GetIndexNum();
            // Fewer than three floats per position would make the reads of p[0] to p[2] below run
            // into the next vertex.
            if (pPos == nullptr || pIdx == nullptr || lStride < 3 || lIdxNum < 3)
                return 0;
            // -1 means that no triangle has been measured yet. It stays so when all triangles are
            // degenerate, and the last line then turns it into 0.
            float fMin = -1;
            // The bound leaves out one or two indices at the end that do not make up a triangle.
            for (int i = 0; i + 2 < lIdxNum; i += 3)
            {
                cVector3f v[3];
                for (int k = 0; k < 3; ++k)
                {
                    const unsigned int lVtx = pIdx[i + k];
                    // An index beyond the vertices makes the mesh unusable for this purpose; 0 is
                    // returned instead of reading past the array.
                    if (lVtx >= static_cast<unsigned int>(lVtxNum))
                        return 0;
                    const float* p = pPos + static_cast<size_t>(lVtx) * lStride;
                    v[k] = cVector3f(p[0], p[1], p[2]);
                }
                const cVector3f vNormal = cMath::Vector3Cross(v[1] - v[0], v[2] - v[0]);
                const float fLength = vNormal.Length();
                // A triangle without area has no normal and so no plane, and the division below
                // would be by zero.
                if (fLength <= 0)
                    continue;
                // Distance from the origin to the triangle's plane. For corners (1,0,0), (0,1,0)
                // and (0,0,1) the normal is (1,1,1), the dot product 1 and the length about 1.732,
                // giving 0.577 although the corners lie at 1. The absolute value makes the winding
                // irrelevant.
                const float fDist = std::fabs(cMath::Vector3Dot(vNormal, v[0])) / fLength;
                fMin = fMin < 0 ? fDist : std::min(fMin, fDist);
            }
            return std::max(fMin, 0.0f);
        }

        // The shadow quality the renderer works with: the player's setting within 0 to 2.
        int UsedShadowQuality()
        {
            // -1 becomes 0 and 5 becomes 2. LoadData and LoadPrograms both ask here, so the jitter
            // texture and the quality define in the shaders cannot disagree.
            return std::clamp(iRenderer::mShadowMapQuality, 0, 2);
        }

        // Indexed by eGBufferComponents, so the order has to follow that enum. The %d receives the
        // set: 0 for the main view, 1 for reflections.
        const char* const gvGBufferErrors[eGBufferComponents_LastEnum] = {
            "Could not create frame buffer for Deferred renderer type: %d!\n",
            "Could not create frame buffer with only color and depth for Deferred renderer "
            "type: %d!\n",
            "Could not create frame buffer with only color Deferred renderer type: %d!\n",
            "Could not create frame buffer with only depth for Deferred renderer type: %d!\n",
            "Could not create frame buffer with only normals for Deferred renderer type: %d!\n",
            "Could not create frame buffer with only linear depth for Deferred renderer type: "
            "%d!\n"};

        // Indexed like the messages above. Both sets use the same names.
        const char* const gvGBufferNames[eGBufferComponents_LastEnum] = {
            "Deferred_GBuffer_Main",       "Deferred_GBuffer_ColorDepth",
            "Deferred_GBuffer_ColorDepth", "Deferred_GBuffer_Depth",
            "Deferred_GBuffer_Normals",    "Deferred_GBuffer_LinearDepth"};

        // Creation order of a set's frame buffers.
        const eGBufferComponents gvGBufferOrder[eGBufferComponents_LastEnum] = {
            eGBufferComponents_Full,    eGBufferComponents_Color,
            eGBufferComponents_Depth,   eGBufferComponents_ColorAndDepth,
            eGBufferComponents_Normals, eGBufferComponents_LinearDepth};

        // Read through the index table below. Pool size 0 gives High, Medium and Low maps of 256,
        // 256 and 128, size 1 gives 512, 256 and 256, and size 2 gives 1024, 512 and 256.
        const int gvShadowMapSizes[5] = {128, 256, 256, 512, 1024};
        // Index into gvShadowMapSizes of the High, Medium and Low maps per pool size.
        const int gvShadowMapSizeIdx[3][3] = {{1, 1, 0}, {3, 2, 1}, {4, 3, 2}};

        tString FloatDefine(float afX)
        {
            char sBuf[32];
            // The fixed format keeps a decimal part even for whole numbers, so 1 becomes
            // 1.00000000 and a shader reads it as a float. Text longer than the buffer is cut off,
            // not written past its end.
            std::snprintf(sBuf, sizeof(sBuf), "%.8f", static_cast<double>(afX));
            return sBuf;
        }
    } // namespace

    cRendererDeferred::cRendererDeferred(cGraphics* apGraphics, cResources* apResources)
        : iRenderer("Deferred", apGraphics, apResources, 2)
    {
        // The body sets switches only; the graphics objects are made in LoadData, which can run
        // more than once in the renderer's life.
        mbSetFrameBufferAtBeginRendering = false;
        mbClearFrameBufferAtBeginRendering = false;
        mbFogAsOcclusionPlane = true;
    }

    cRendererDeferred::~cRendererDeferred()
    {
        DestroyData();
        // A separate step, because DestroyData returns at once when nothing is loaded and does not
        // touch the light records.
        DeleteLightRecords();
    }

    ePixelFormat cRendererDeferred::GetGBufferPixelFormat() const
    {
        // Four channels of 16 bits make the 64 bits per pixel that LoadPrograms announces as
        // Deferred_64bit for type 1; the other types use the 32-bit format. The two choices must
        // stay in step.
        return mGBufferType == 1 ? ePixelFormat_RGBA16 : ePixelFormat_RGBA;
    }

    // Returns false at the first buffer that cannot be made or validated and leaves the rest of
    // the set unbuilt. What exists by then stays in the members, where DestroyData finds it.
    bool cRendererDeferred::CreateGBufferSet(int alSet, const cVector2l& avSize)
    {
        const ePixelFormat format = GetGBufferPixelFormat();
        for (int i = 0; i < mlGBufferTextureNum; ++i)
        {
            tString sName = "G-BufferTexure" + cString::ToString(i, 0);
            if (alSet == 1)
                sName += "_Reflection";
            mpGBufferTexture[alSet][i] = CreateRenderTexture(
                sName, avSize, format, eTextureFilter_Nearest, eTextureType_Rect);
        }
        // One depth and stencil buffer serves the whole set, and LoadData attaches it to the
        // accumulation buffer as well. Depth laid down with the G-buffer is therefore there to
        // test against when light is accumulated.
        mpDepthStencil[alSet] = mpGraphics->CreateDepthStencilBuffer(avSize, 24, 8, false);

        for (eGBufferComponents comp : gvGBufferOrder)
        {
            iFrameBuffer* pBuffer = mpGraphics->CreateFrameBuffer(gvGBufferNames[comp]);
            // Stored before it is checked or compiled, so a buffer that fails validation is still
            // freed with its set.
            mpGBuffer[alSet][comp] = pBuffer;
            if (pBuffer == nullptr)
            {
                Error(gvGBufferErrors[comp], alSet);
                return false;
            }
            const bool bDepth = comp == eGBufferComponents_Full ||
                                comp == eGBufferComponents_ColorAndDepth ||
                                comp == eGBufferComponents_Depth;
            switch (comp)
            {
            case eGBufferComponents_Full:
                // Texture i goes to colour output i, so the number of outputs follows
                // mlGBufferTextureNum, which the shaders learn through the RenderTargets define.
                for (int i = 0; i < mlGBufferTextureNum; ++i)
                    pBuffer->SetTexture2D(i, mpGBufferTexture[alSet][i], 0);
                break;
            case eGBufferComponents_ColorAndDepth:
            case eGBufferComponents_Color:
                pBuffer->SetTexture2D(0, mpGBufferTexture[alSet][0], 0);
                break;
            case eGBufferComponents_Normals:
                pBuffer->SetTexture2D(0, mpGBufferTexture[alSet][1], 0);
                break;
            case eGBufferComponents_LinearDepth:
                // Texture 2 exists in either layout, as the count is 3 or 4.
                pBuffer->SetTexture2D(0, mpGBufferTexture[alSet][2], 0);
                break;
            // The depth-only buffer gets no colour texture, just the depth buffer attached below.
            default:
                break;
            }
            // The buffers for colour, normals or linear depth alone go without depth, so passes
            // into them neither test nor change the set's depth.
            if (bDepth)
                pBuffer->SetDepthStencilBuffer(mpDepthStencil[alSet]);
            if (!pBuffer->CompileAndValidate())
            {
                Error(gvGBufferErrors[comp], alSet);
                return false;
            }
        }
        return true;
    }

    bool cRendererDeferred::LoadData()
    {
        // With no graphics there is nothing to create, and that counts as success.
        if (mpGraphics == nullptr)
            return true;
        // A second load (data reload) starts from nothing.
        DestroyData();
        // Raised before anything is created. DestroyData does nothing while it is false, so a load
        // that fails below could otherwise not be cleaned up.
        mbDataLoaded = true;

        const cVector2l vMainSize = mvScreenSize;
        // A whole-number division: a 1920 x 1080 screen with a divisor of 2 gives 960 x 540. The
        // divisor must not be 0.
        const cVector2l vReflSize = mvScreenSize / mlReflectionSizeDiv;
        // Any setting other than 3 means 4, which is also the number of texture slots in a set.
        mlGBufferTextureNum = mlNumOfGBufferTextures == 3 ? 3 : 4;

        // The main set is built first, and if it fails the reflection set is not attempted.
        if (!CreateGBufferSet(0, vMainSize) || !CreateGBufferSet(1, vReflSize))
            return false;

        // Accumulation
        mpAccumBufferTexture =
            mpGraphics->CreateTexture("AccumBiffer", eTextureType_Rect, eTextureUsage_RenderTarget);
        if (mpAccumBufferTexture != nullptr)
        {
            // No pixel data is passed, so the contents are undefined until something is drawn or
            // cleared into the texture.
            mpAccumBufferTexture->CreateFromRawData(cVector3l(vMainSize.x, vMainSize.y, 0),
                                                    ePixelFormat_RGBA, nullptr);
            mpAccumBufferTexture->SetWrapSTR(eTextureWrap_ClampToEdge);
        }
        mpAccumBuffer[0] = mpGraphics->CreateFrameBuffer("Deferred_Accumulation");
        if (mpAccumBuffer[0] != nullptr)
        {
            mpAccumBuffer[0]->SetTexture2D(0, mpAccumBufferTexture, 0);
            // Shares the main G-buffer's depth buffer, which is why that set has to be built first
            // and both have the same size.
            mpAccumBuffer[0]->SetDepthStencilBuffer(mpDepthStencil[0]);
            mpAccumBuffer[0]->CompileAndValidate();
        }

        // Refraction: the shared screen-sized temporary buffer's texture.
        iFrameBuffer* pTemp = mpGraphics->GetTempFrameBuffer(vMainSize, ePixelFormat_RGBA, 0);
        iFrameBufferAttachment* pTempColor =
            pTemp != nullptr ? pTemp->GetColorAttachment(0) : nullptr;
        // Borrowed from the shared temporary buffer, not owned. DestroyData just forgets the
        // pointer, and whatever else draws into that buffer overwrites the refraction image.
        mpRefractionTexture = pTempColor != nullptr ? pTempColor->ToTexture() : nullptr;
        if (mpRefractionTexture != nullptr)
            mpRefractionTexture->SetWrapSTR(eTextureWrap_ClampToEdge);

        // Reflection
        mpReflectionTexture = CreateRenderTexture("ReflectionTexture", vReflSize, ePixelFormat_RGBA,
                                                  eTextureFilter_Bilinear, eTextureType_Rect);
        mpAccumBuffer[1] = mpGraphics->CreateFrameBuffer("Deferred_Reflection");
        if (mpAccumBuffer[1] != nullptr)
        {
            // The reflection is accumulated straight into the texture that is later sampled, with
            // the depth of set 1, so both have the reduced size.
            mpAccumBuffer[1]->SetTexture2D(0, mpReflectionTexture, 0);
            mpAccumBuffer[1]->SetDepthStencilBuffer(mpDepthStencil[1]);
            mpAccumBuffer[1]->CompileAndValidate();
        }

        // Shadow maps: one High, four Medium, six Low.
        const int lPool = static_cast<int>(mShadowMapResolution) < 0   ? 0
                          : static_cast<int>(mShadowMapResolution) > 2 ? 2
                                                                       : mShadowMapResolution;
        const struct
        {
            eShadowMapResolution mRes;
            int mlCount;
        } vMaps[3] = {{eShadowMapResolution_High, 1},
                      {eShadowMapResolution_Medium, 4},
                      {eShadowMapResolution_Low, 6}};
        for (int i = 0; i < 3; ++i)
        {
            // The row is the pool size and the column the kind of map. At pool size 2 this makes
            // one map of 1024, four of 512 and six of 256 texels a side.
            const int lSize = gvShadowMapSizes[gvShadowMapSizeIdx[lPool][i]];
            for (int j = 0; j < vMaps[i].mlCount; ++j)
                CreateAndAddShadowMap(vMaps[i].mRes, cVector3l(lSize, lSize, 1),
                                      ePixelFormat_Depth16);
        }

        // Shadow jitter. The quality comes from the player's settings: outside 0 to 2 there
        // would be a jitter texture of no size, so the nearest quality is used. The static
        // keeps what the game asked for.
        const int lQuality = UsedShadowQuality();
        if (lQuality != mShadowMapQuality)
            Warning("Shadow map quality %d is out of range (0 to 2), using %d.\n",
                    mShadowMapQuality, lQuality);
        const bool bSM4 = mpLowLevelGraphics->GetCaps(eGraphicCaps_ShaderModel_4) != 0;
        // Reset first, so that a reload at quality 0 does not keep the numbers of an earlier
        // quality. LoadPrograms turns both into defines.
        mlShadowJitterSize = 0;
        mlShadowJitterSamples = 0;
        if (lQuality == 2)
        {
            mlShadowJitterSize = 32;
            // Shader model 4 hardware gets the larger sample count: 32 against 16 here, and 16
            // against 4 at quality 1. The size of the jitter map stays at 32.
            mlShadowJitterSamples = bSM4 ? 32 : 16;
        }
        else if (lQuality == 1)
        {
            mlShadowJitterSize = 32;
            mlShadowJitterSamples = bSM4 ? 16 : 4;
        }
        // At quality 0 no texture is made and the pointer stays null, as DestroyData left it.
        if (lQuality != 0)
        {
            mpShadowJitterTexture =
                mpGraphics->CreateTexture("ShadowOffset", eTextureType_2D, eTextureUsage_Normal);
            if (mpShadowJitterTexture != nullptr)
                mpGraphics->GetTextureCreator()->GenerateScatterDiskMap2D(
                    mpShadowJitterTexture, mlShadowJitterSize, mlShadowJitterSamples, true);
        }

        // Must follow the G-buffers and the jitter settings: the texture count, jitter size and
        // sample count go into the shaders as defines, and programs built earlier would carry old
        // values.
        LoadPrograms();

        if (mbSSAOLoaded && mpLowLevelGraphics->GetCaps(eGraphicCaps_TextureFloat) == 0)
        {
            // The switch itself is turned off, not just the loading skipped, so that code asking
            // it later does not count on data that was never made.
            mbSSAOLoaded = false;
            Warning("System does not support float textures! SSAO is disabled.\n");
        }
        if (mbEdgeSmoothLoaded && mpLowLevelGraphics->GetCaps(eGraphicCaps_TextureFloat) == 0)
        {
            mbEdgeSmoothLoaded = false;
            Warning("System does not support float textures! Edge smooth is disabled.\n");
        }
        // Checked again after the test above, which may have cleared it.
        if (mbSSAOLoaded)
            LoadSSAOData();
        if (mbEdgeSmoothLoaded)
            LoadEdgeSmoothData();

        // A missing shape mesh ends the program here, at graphics start-up, not mid-game.
        LoadLightShapes();
        // The texture coordinates run up to the screen size instead of 1, because rectangle
        // textures, the type used for the G-buffer, are addressed in pixels.
        mpFarPlaneQuad =
            CreateQuadVertexBuffer(eVertexBufferType_Hardware, cVector3f(0, 0, 0), cVector2f(1, 1),
                                   cVector2f(0, 0), mvScreenSizeFloat, true);
        return true;
    }

    void cRendererDeferred::LoadLightShapes()
    {
        // All the light meshes are loaded with the same vertex elements. InnerRadius needs the
        // positions.
        const tFlag lShapeFlags =
            eVertexElementFlag_Position | eVertexElementFlag_Color0 | eVertexElementFlag_Texture0;
        mpShapeSphere[eDeferredShapeQuality_High] =
            LoadVertexBufferFromMesh("core_12_12_sphere.dae", lShapeFlags);
        mpShapeSphere[eDeferredShapeQuality_Medium] =
            LoadVertexBufferFromMesh("core_7_7_sphere.dae", lShapeFlags);
        mpShapeSphere[eDeferredShapeQuality_Low] =
            LoadVertexBufferFromMesh("core_5_5_sphere.dae", lShapeFlags);
        mpShapePyramid = LoadVertexBufferFromMesh("core_pyramid.dae", lShapeFlags);
        // Flat faces cut inside the sphere their corners lie on, so the radius that is surely
        // covered is the distance to the nearest face, enlarged by the drawing scale. With a
        // distance of 0.95 and a scale of 1.1 it would be 1.045. The medium sphere has to be
        // loaded before this.
        mfMediumSphereInnerRadius =
            kDeferredLightShapeScale * InnerRadius(mpShapeSphere[eDeferredShapeQuality_Medium]);
    }

    void cRendererDeferred::LoadPrograms()
    {
        // Sky box
        cParserVarContainer uvVars;
        // An empty value makes a plain switch: the shader text only asks whether the name is
        // defined.
        uvVars.Add("UseUv", "");
        mpDeferredSkyBoxProgram =
            mpGraphics->CreateGpuProgramFromShaders("DeferredSkyBox", "deferred_base_vtx.glsl",
                                                    "deferred_gbuffer_skybox_frag.glsl", &uvVars);

        // Fog
        cParserVarContainer fogDefines;
        if (mGBufferType == 0)
            fogDefines.Add("PackedDepth", "");
        // A manager of its own for the fog, owned here and deleted in DestroyData. Its single
        // program has id 0, which is the last argument of the calls below.
        mpFogProgramManager = new cProgramComboManager("FogArea", mpGraphics, mpResources, 1);
        mpFogProgramManager->SetupGenerateProgramData(0, "Fog", "deferred_fog_vtx.glsl",
                                                      "deferred_fog_frag.glsl", gvFogAreaFeatureVec,
                                                      kDeferredFogFeatureNum, fogDefines);
        // The variable is registered under the same condition that sets PackedDepth above; change
        // one and the other has to follow.
        if (mGBufferType == 0)
            mpFogProgramManager->AddGenerateProgramVariableId("afNegFarPlane",
                                                              eDeferredVar_afNegFarPlane, 0);
        const struct
        {
            const char* msName;
            int mlId;
        } vFogVars[] = {{"avFogStartAndLength", eDeferredVar_avFogStartAndLength},
                        {"avFogColor", eDeferredVar_avFogColor},
                        {"avRayCastStart", eDeferredVar_avRayCastStart},
                        {"a_mtxBoxInvViewModelRotation", eDeferredVar_a_mtxBoxInvViewModelRotation},
                        {"avNegPlaneDistNeg", eDeferredVar_avNegPlaneDistNeg},
                        {"avNegPlaneDistPos", eDeferredVar_avNegPlaneDistPos},
                        {"afFalloffExp", eDeferredVar_afFalloffExp}};
        // Ties each shader name to the id under which drawing code sets it, so no names have to be
        // looked up per draw.
        for (const auto& var : vFogVars)
            mpFogProgramManager->AddGenerateProgramVariableId(var.msName, var.mlId, 0);

        // Light stencil and box lights
        // Empty defines, not none: the shader text still goes through the preprocessor.
        cParserVarContainer noDefines;
        mpLightStencilProgram = mpProgramComboManager->CreateProgramFromShaders(
            "LightStencil", "deferred_base_vtx.glsl", "deferred_base_frag.glsl", &noDefines, true);
        // Entry 0 is the plain box light, entry 1 the variant that takes ambient occlusion into
        // account.
        for (int i = 0; i < 2; ++i)
        {
            cParserVarContainer boxVars;
            if (i == 1)
            {
                boxVars.Add("UseSSAO", "");
                // Scales from screen to occlusion buffer coordinates: with a divisor of 2 the
                // define reads 0.50000000.
                boxVars.Add("SSAOBufferSizeMul", FloatDefine(1.0f / SSAOBufferSizeDiv()));
            }
            mpLightBoxProgram[i] = mpProgramComboManager->CreateProgramFromShaders(
                "LightBoxNormal", "deferred_base_vtx.glsl", "deferred_light_box_frag.glsl",
                &boxVars, true);
            // The id can only be bound on a program that was created; a failed one stays null in
            // its slot.
            if (mpLightBoxProgram[i] != nullptr)
                mpLightBoxProgram[i]->GetVariableAsId("avLightColor", eDeferredVar_avLightColor);
        }

        // Lights. Without jitter (shadow quality 0) the lookup scale is 0, not 1/0: the define
        // must stay a number the shader compiler reads.
        cParserVarContainer lightDefines;
        const float fLookupMul = mlShadowJitterSize > 0 ? 1.0f / mlShadowJitterSize : 0.0f;
        // A jitter size of 32 gives 0.03125000.
        lightDefines.Add("ShadowJitterLookupMul", FloatDefine(fLookupMul));
        lightDefines.Add("ShadowJitterSamplesDiv2", mlShadowJitterSamples / 2);
        lightDefines.Add("ShadowJitterSamples", mlShadowJitterSamples);
        const int lQuality = UsedShadowQuality();
        // Exactly one of the three names is defined, and it comes from the same clamped quality
        // that sized the jitter texture.
        const char* sQuality = lQuality == 2   ? "ShadowMapQuality_High"
                               : lQuality == 1 ? "ShadowMapQuality_Medium"
                                               : "ShadowMapQuality_Low";
        lightDefines.Add(sQuality, "");
        lightDefines.Add("DeferredLight", "");
        lightDefines.Add(mGBufferType == 1 ? "Deferred_64bit" : "Deferred_32bit", "");
        // Tells the shaders how many outputs to write; it has to match the textures attached in
        // CreateGBufferSet.
        lightDefines.Add(mlGBufferTextureNum == 4 ? "RenderTargets_4" : "RenderTargets_3", "");
        mpProgramComboManager->SetupGenerateProgramData(
            0, "Lights", "deferred_base_vtx.glsl", "deferred_light_frag.glsl", gvLightFeatureVec,
            kDeferredLightFeatureNum, lightDefines);
        // The position in this list is the id: name i is registered as variable i below. The order
        // must therefore follow the enum from 0 up to eDeferredVar_avShadowMapOffsetMul, and a
        // name inserted here without its enum value shifts all those behind it.
        const char* const vLightVars[] = {"avLightPos",
                                          "avLightColor",
                                          "afInvLightRadius",
                                          "afNegFarPlane",
                                          "afOneMinusCosHalfSpotFOV",
                                          "avLightForward",
                                          "a_mtxSpotViewProj",
                                          "a_mtxInvViewRotation",
                                          "avShadowMapOffsetMul"};
        for (int i = 0; i <= eDeferredVar_avShadowMapOffsetMul; ++i)
            mpProgramComboManager->AddGenerateProgramVariableId(vLightVars[i], i, 0);

        // Groups of point lights in one pass: the same vertex path and G-buffer defines.
        mpProgramComboManager->SetupGenerateProgramData(
            1, "LightGroup", "deferred_base_vtx.glsl", "deferred_light_group_frag.glsl",
            gvLightGroupFeatureVec, kDeferredLightGroupFeatureNum, lightDefines);
        // The last argument is the program id, 1 for the groups. Variables registered for the
        // single lights under id 0 do not carry over.
        mpProgramComboManager->AddGenerateProgramVariableId("afNegFarPlane",
                                                            eDeferredVar_afNegFarPlane, 1);
        // Each light of a group has four variables with its number at the end: avLightPos2 gets
        // the id eDeferredVar_avGroupLightPos0 + 2. The enum therefore needs
        // kDeferredLightGroupMax consecutive values for each of the four kinds, or the ids of two
        // kinds would overlap.
        for (int i = 0; i < kDeferredLightGroupMax; ++i)
        {
            const tString sIdx = std::to_string(i);
            mpProgramComboManager->AddGenerateProgramVariableId(
                "avLightPos" + sIdx, eDeferredVar_avGroupLightPos0 + i, 1);
            mpProgramComboManager->AddGenerateProgramVariableId(
                "avLightColor" + sIdx, eDeferredVar_avGroupLightColor0 + i, 1);
            mpProgramComboManager->AddGenerateProgramVariableId(
                "afInvLightRadius" + sIdx, eDeferredVar_afGroupLightInvRadius0 + i, 1);
            mpProgramComboManager->AddGenerateProgramVariableId(
                "avLightRamp" + sIdx, eDeferredVar_avGroupLightRamp0 + i, 1);
        }
    }

    // Frees the frame buffers first, then the textures and the depth buffer that were attached to
    // them. It also has to cope with a set that was only partly built.
    void cRendererDeferred::DestroyGBufferSet(int alSet)
    {
        for (int i = 0; i < eGBufferComponents_LastEnum; ++i)
        {
            DestroyAndClear(mpGraphics, mpGBuffer[alSet][i]);
        }
        // Goes through all four slots and not mlGBufferTextureNum, so the freeing does not depend
        // on the count in force when the set was made.
        for (int i = 0; i < 4; ++i)
        {
            DestroyAndClear(mpGraphics, mpGBufferTexture[alSet][i]);
        }
        if (mpDepthStencil[alSet] != nullptr)
            mpGraphics->DestoroyDepthStencilBuffer(mpDepthStencil[alSet]);
        mpDepthStencil[alSet] = nullptr;
    }

    void cRendererDeferred::DestroyData()
    {
        // Makes a second call harmless: LoadData calls this before each load and the destructor
        // calls it at the end.
        if (mpGraphics == nullptr || !mbDataLoaded)
            return;
        mbDataLoaded = false;
        // The device must not keep a deleted buffer as its target.
        mpLowLevelGraphics->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));

        // Taken by reference to the pointer, so that the array entry itself becomes null and a
        // later delete does nothing.
        for (iVertexBuffer*& pShape : mpShapeSphere)
        {
            delete pShape;
            pShape = nullptr;
        }
        delete mpShapePyramid;
        mpShapePyramid = nullptr;
        delete mpFarPlaneQuad;
        mpFarPlaneQuad = nullptr;

        for (int lSet = 0; lSet < 2; ++lSet)
        {
            DestroyGBufferSet(lSet);
            DestroyAndClear(mpGraphics, mpAccumBuffer[lSet]);
        }
        DestroyAndClear(mpGraphics, mpAccumBufferTexture);
        DestroyAndClear(mpGraphics, mpReflectionTexture);
        // Not destroyed, since the texture belongs to the shared temporary frame buffer.
        mpRefractionTexture = nullptr;
        DestroyShadowMaps();

        DestroyAndClear(mpGraphics, mpShadowJitterTexture);
        delete mpFogProgramManager;
        mpFogProgramManager = nullptr;
        // Whatever was built, also when the statics changed since.
        DestroySSAOData();
        DestroyEdgeSmoothData();

        // Created directly through mpGraphics and not by a program manager, so it has to be freed
        // on its own.
        DestroyAndClear(mpGraphics, mpDeferredSkyBoxProgram);
        // Frees the stencil, box and light programs it made.
        mpProgramComboManager->DestroyShadersAndPrograms();
        // These pointers were owned by the manager and are dangling after the call above, so they
        // are cleared at once.
        mpLightStencilProgram = nullptr;
        mpLightBoxProgram[0] = mpLightBoxProgram[1] = nullptr;
        // The next load makes a new reflection texture with undefined contents, so the record of
        // the old one having been cleared must not survive.
        mbReflectionTextureCleared = false;
    }

    //------------------------------------------------------------------
    // Accessors

    int cRendererDeferred::CurrentSet() const
    {
        // Without current settings, as outside rendering, the main set is used.
        return mpCurrentSettings != nullptr && mpCurrentSettings->mbIsReflection ? 1 : 0;
    }

    iFrameBuffer* cRendererDeferred::GetGBufferFrameBuffer(eGBufferComponents aComponents)
    {
        // The component is used as an index without a check, so eGBufferComponents_LastEnum itself
        // must not be passed. The result belongs to the renderer and is gone after DestroyData or
        // a reload.
        return mpGBuffer[CurrentSet()][aComponents];
    }

    void cRendererDeferred::SetGBuffer(eGBufferComponents aComponents)
    {
        // Goes through the accessor, so the same call targets the main or the reflection set
        // depending on the view being drawn.
        SetFrameBuffer(GetGBufferFrameBuffer(aComponents), true, true);
    }

    iFrameBuffer* cRendererDeferred::GetAccumulationFrameBuffer()
    {
        // Set 0 accumulates into a screen-sized texture, set 1 into the smaller reflection
        // texture.
        return mpAccumBuffer[CurrentSet()];
    }

    void cRendererDeferred::SetAccumulationBuffer()
    {
        SetFrameBuffer(GetAccumulationFrameBuffer(), true, true);
    }

    iTexture* cRendererDeferred::GetBufferTexture(int alIdx)
    {
        // The limit is the number of slots, not of textures: slot 3 is filled only when the
        // G-buffer has four textures.
        if (alIdx < 0 || alIdx >= 4)
            return nullptr;
        return mpGBufferTexture[CurrentSet()][alIdx];
    }

    iVertexBuffer* cRendererDeferred::GetLightShape(iLight* apLight,
                                                    eDeferredShapeQuality aQuality) const
    {
        // The quality matters for point lights only, as there is a single pyramid for spotlights.
        // Other light types have no mesh and give null, which the caller has to expect. The meshes
        // stay owned by the renderer.
        switch (apLight->GetLightType())
        {
        case eLightType_Point:
            return mpShapeSphere[aQuality];
        case eLightType_Spot:
            return mpShapePyramid;
        default:
            return nullptr;
        }
    }
} // namespace vyr
