/*
 * Draws a world in forward passes: depth first, then diffuse colour, decals and translucents.
 * SetupRenderList gathers the visible objects and compiles them into one array per pass, so it has
 * to run before RenderObjects, which walks those arrays. Both shader programs are built in
 * LoadData and bound through SetProgramIfShaders, which leaves the current program alone when
 * shaders are off. Render states are set at the start of a pass and carry over into the next one
 * until changed, so the order of the passes matters.
 */
#include "graphics/RendererSimple.h"

#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/ShaderTextureUnits.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/PreprocessParser.h"

namespace vyr
{
    cRendererSimple::cRendererSimple(cGraphics* apGraphics, cResources* apResources)
        : iRenderer("Simple", apGraphics, apResources, 0)
    {
        mbSetFrameBufferAtBeginRendering = true;
        mbClearFrameBufferAtBeginRendering = true;
    }

    cRendererSimple::~cRendererSimple()
    {
        DestroyData();
    }

    bool cRendererSimple::LoadData()
    {
        // Having no graphics object counts as success: nothing is built, and DestroyData returns
        // early on the same test.
        if (mpGraphics == nullptr)
            return true;
        cParserVarContainer flatVars;
        // This variant takes texture coordinates only. The depth pass uses it for objects without
        // an alpha texture.
        flatVars.Add("UseUv", "");
        mpFlatProgram = mpGraphics->CreateGpuProgramFromShaders(
            "DiffuseShader", "deferred_base_vtx.glsl", "deferred_base_frag.glsl", &flatVars);

        cParserVarContainer diffuseVars;
        diffuseVars.Add("UseUv", "");
        diffuseVars.Add("UseNormals", "");
        diffuseVars.Add("UseColor", "");
        diffuseVars.Add("UseDiffuse", "");
        mpDiffuseProgram = mpGraphics->CreateGpuProgramFromShaders(
            "DiffuseShader", "deferred_base_vtx.glsl", "deferred_base_frag.glsl", &diffuseVars);
        return true;
    }

    void cRendererSimple::DestroyData()
    {
        if (mpGraphics == nullptr)
            return;
        DestroyAndClear(mpGraphics, mpFlatProgram);
        DestroyAndClear(mpGraphics, mpDiffuseProgram);
    }

    void cRendererSimple::SetupRenderList()
    {
        mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
        if (mpCurrentWorld != nullptr)
        {
            CheckForVisibleAndAddToList(
                mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Static), 0);
            CheckForVisibleAndAddToList(
                mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Dynamic), 0);
        }
        // Compile comes after both containers have been added, as it builds the arrays from what
        // was collected. Each flag here matches an array that RenderObjects reads, so a new pass
        // needs its flag added too.
        mpCurrentRenderList->Compile(eRenderListCompileFlag_Z | eRenderListCompileFlag_Diffuse |
                                     eRenderListCompileFlag_Translucent |
                                     eRenderListCompileFlag_Decal);
    }

    void cRendererSimple::SetProgramIfShaders(iGpuProgram* apProgram)
    {
        if (mbUseShaders)
            SetProgram(apProgram);
    }

    void cRendererSimple::RenderObjects()
    {
        if (mbLog)
            Log("----------\n -- Start Rendering %s:\n----------\n", "Simple");

        // Depth
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        SetDepthTest(true);
        SetDepthWrite(true);
        SetBlendMode(eMaterialBlendMode_None);
        SetAlphaMode(eMaterialAlphaMode_Trans);
        // With all colour channels masked, this pass fills the depth buffer and nothing else.
        SetChannelMode(eMaterialChannelMode_None);
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Z))
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            iTexture* pAlpha = pMaterial->GetTexture(eMaterialTexture_Alpha);
            SetTexture(eDeferredBaseUnit_Alpha, pAlpha);
            // A material with an alpha texture needs the textured program, so that its cut-out
            // parts can be rejected and leave no depth behind. The choice is made per object, so
            // the program may switch inside the loop.
            SetProgramIfShaders(pAlpha != nullptr ? mpDiffuseProgram : mpFlatProgram);
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }

        // Diffuse
        SetDepthTestFunc(eDepthTestFunc_Equal);
        // Depth is final for solid objects by now. With the Equal test, a fragment is drawn only
        // if it produced the stored depth: if two walls cover a pixel at depths 0.4 and 0.6, the
        // buffer holds 0.4 and the wall at 0.6 is rejected. An object missing from the Z array
        // would therefore normally fail here, and both passes must use the same matrix and
        // vertices.
        SetDepthWrite(false);
        SetChannelMode(eMaterialChannelMode_RGBA);
        // No alpha test is needed again: a hole left no depth in the first pass, so the Equal test
        // already rejects it.
        SetAlphaMode(eMaterialAlphaMode_Solid);
        // Drops the alpha texture that the last object of the depth pass left bound.
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);
        SetProgramIfShaders(mpDiffuseProgram);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Diffuse))
        {
            SetTexture(eDeferredBaseUnit_Diffuse,
                       pObject->GetMaterial()->GetTexture(eMaterialTexture_Diffuse));
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }

        // Decals
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        // Decals are tested against the solid depth but do not change it, so decals lying on the
        // same surface can blend over each other.
        SetDepthWrite(false);
        SetProgramIfShaders(mpDiffuseProgram);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Decal))
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            SetBlendMode(pMaterial->GetBlendMode());
            SetTexture(eDeferredBaseUnit_Diffuse, pMaterial->GetTexture(eMaterialTexture_Diffuse));
            SetMatrix(pObject->mpModelMatrix);
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }

        // Runs once solids and decals are in the frame and before any translucent object is drawn.
        RunCallback(eRendererMessage_PostSolid);

        // Translucent
        SetDepthTestFunc(eDepthTestFunc_LessOrEqual);
        // Depth function, depth write and program are set again, so this pass does not rely on
        // what the callback left. Alpha and channel modes still carry over.
        SetDepthWrite(false);
        SetProgramIfShaders(mpDiffuseProgram);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Translucent))
        {
            cMaterial* pMaterial = pObject->GetMaterial();
            // The update for this view comes before the matrix and vertex buffer are fetched, so
            // the draw uses its results.
            pObject->UpdateGraphicsForViewport(mpCurrentFrustum, mfCurrentFrameTime);
            SetBlendMode(pMaterial->GetBlendMode());
            SetTexture(eDeferredBaseUnit_Diffuse, pMaterial->GetTexture(eMaterialTexture_Diffuse));
            SetMatrix(pObject->GetModelMatrix(mpCurrentFrustum));
            SetVertexBuffer(pObject->GetVertexBuffer());
            DrawCurrent(eVertexBufferDrawType_LastEnum);
        }

        RunCallback(eRendererMessage_PostTranslucent);

        if (mbLog)
            Log("----------\n");
    }
} // namespace vyr
