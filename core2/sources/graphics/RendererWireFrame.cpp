/*
 * Draws the visible objects of a world as textured lines, in the order diffuse, decal and
 * translucent. SetupRenderList has to fill and compile the render list before RenderObjects reads
 * it. DrawObject does the work common to all three passes, while the blend mode and depth writing
 * are left to the calling loop, since they differ between passes.
 */
#include "graphics/RendererWireFrame.h"

#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    cRendererWireFrame::cRendererWireFrame(cGraphics* apGraphics, cResources* apResources)
        : iRenderer("WireFrame", apGraphics, apResources, 0)
    {
        mbSetFrameBufferAtBeginRendering = true;
        mbClearFrameBufferAtBeginRendering = true;
    }

    void cRendererWireFrame::SetupRenderList()
    {
        mpCurrentRenderList->Setup(mfCurrentFrameTime, mpCurrentFrustum);
        if (mpCurrentWorld != nullptr)
        {
            CheckForVisibleAndAddToList(
                mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Static), 0);
            CheckForVisibleAndAddToList(
                mpCurrentWorld->GetRenderableContainer(eWorldContainerType_Dynamic), 0);
        }
        // No Z array is requested because there is no separate depth pass; the diffuse lines write
        // depth themselves.
        mpCurrentRenderList->Compile(eRenderListCompileFlag_Diffuse |
                                     eRenderListCompileFlag_Translucent |
                                     eRenderListCompileFlag_Decal);
    }

    // The matrix is a parameter because solids and decals use the stored model matrix, while
    // translucents ask for one that fits the current frustum. The object must have a material.
    void cRendererWireFrame::DrawObject(iRenderable* apObject, cMatrixf* apMatrix)
    {
        SetTexture(0, apObject->GetMaterial()->GetTexture(eMaterialTexture_Diffuse));
        SetMatrix(apMatrix);
        SetVertexBuffer(apObject->GetVertexBuffer());
        DrawCurrent(eVertexBufferDrawType_LineStrip);
    }

    void cRendererWireFrame::RenderObjects()
    {
        if (mbLog)
            Log("----------\n -- Start Rendering %s:\n----------\n", "WireFrame");

        SetDepthTest(true);
        SetDepthWrite(true);
        SetBlendMode(eMaterialBlendMode_None);
        SetAlphaMode(eMaterialAlphaMode_Solid);
        SetChannelMode(eMaterialChannelMode_RGBA);
        SetTextureRange(nullptr, 0, kRenderFunctionsTextureUnits - 1);

        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Diffuse))
            DrawObject(pObject, pObject->mpModelMatrix);

        // Decal and translucent lines must not hide the lines drawn after them.
        SetDepthWrite(false);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Decal))
        {
            SetBlendMode(pObject->GetMaterial()->GetBlendMode());
            DrawObject(pObject, pObject->mpModelMatrix);
        }

        RunCallback(eRendererMessage_PostSolid);

        // Set again so that the translucent lines do not depend on the state the callback left.
        SetDepthWrite(false);
        for (iRenderable* pObject : mpCurrentRenderList->GetArray(eRenderListType_Translucent))
        {
            // Has to come before DrawObject, which fetches the vertex buffer, and before the
            // matrix is requested.
            pObject->UpdateGraphicsForViewport(mpCurrentFrustum, mfCurrentFrameTime);
            SetBlendMode(pObject->GetMaterial()->GetBlendMode());
            DrawObject(pObject, pObject->GetModelMatrix(mpCurrentFrustum));
        }

        RunCallback(eRendererMessage_PostTranslucent);

        if (mbLog)
            Log("----------\n");
    }
} // namespace vyr
