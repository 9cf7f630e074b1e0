#pragma once
// Water for the reflection tests and benchmark: a one-sided square sub mesh and its entity,
// and a water type that samples the textures of the renderer under test (the graphics module
// these run in has no renderers of its own).
#include <memory>
#include <string>

#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType_Water.h"
#include "graphics/Renderer.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "math/Math.h"
#include "resources/ResourceVarsObject.h"
#include "scene/SubMeshEntity.h"

namespace vyrtest
{
    using namespace vyr;

    // A square of edge 1 in the xz plane facing +y, with the tangent frame water needs.
    inline iVertexBuffer* NewQuadBuffer(iLowLevelGraphics* apDevice)
    {
        iVertexBuffer* pVB =
            apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 4, 6);
        pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        pVB->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3);
        pVB->CreateElementArray(eVertexBufferElement_Texture0, eVertexBufferElementFormat_Float, 3);
        pVB->CreateElementArray(eVertexBufferElement_Texture1Tangent,
                                eVertexBufferElementFormat_Float, 4);
        const cVector3f vCorners[4] = {cVector3f(-0.5f, 0, -0.5f), cVector3f(-0.5f, 0, 0.5f),
                                       cVector3f(0.5f, 0, 0.5f), cVector3f(0.5f, 0, -0.5f)};
        for (const cVector3f& c : vCorners)
        {
            pVB->AddVertexVec3f(eVertexBufferElement_Position, c);
            pVB->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 1, 0));
            pVB->AddVertexVec3f(eVertexBufferElement_Texture0,
                                cVector3f(c.x + 0.5f, c.z + 0.5f, 0));
            pVB->AddVertexVec4f(eVertexBufferElement_Texture1Tangent, cVector3f(1, 0, 0), 1);
        }
        // Clockwise seen from above: the front faces up.
        for (unsigned int lIdx : {3u, 2u, 0u, 2u, 1u, 0u})
            pVB->AddIndex(lIdx);
        pVB->Compile(0);
        return pVB;
    }

    class cTestWaterType : public cMaterialType_Water
    {
    public:
        using cMaterialType_Water::cMaterialType_Water;
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    int alUnit) override
        {
            if ((alUnit == 2 || alUnit == 3) && mpRenderer != nullptr &&
                (aMode == eMaterialRenderMode_Diffuse || aMode == eMaterialRenderMode_DiffuseFog))
                return alUnit == 2 ? mpRenderer->GetRefractionTexture()
                                   : mpRenderer->GetReflectionTexture();
            return cMaterialType_Water::GetTextureForUnit(apMaterial, aMode, alUnit);
        }
        // Set before the water materials compile: they keep the textures of their units.
        iRenderer* mpRenderer = nullptr;
    };

    // Pure reflection: full Fresnel, no ripples and no offset, so a water pixel shows the
    // reflection texture under it.
    inline std::unique_ptr<cMaterial>
    NewMirrorWaterMaterial(cGraphics* apGraphics, cResources* apResources, cTestWaterType* apType,
                           iTexture* apWhite, iTexture* apFlatNormal, float afFadeEnd,
                           bool abOcclusionCull)
    {
        auto pMaterial =
            std::make_unique<cMaterial>("water.mat", L"water.mat", apGraphics, apResources, apType);
        pMaterial->SetAutoDestroyTextures(false);
        pMaterial->SetTexture(eMaterialTexture_Diffuse, apWhite);
        pMaterial->SetTexture(eMaterialTexture_NMap, apFlatNormal);
        cResourceVarsObject vars;
        vars.SetUserVariable("FrenselBias", "1");
        vars.SetUserVariable("RefractionScale", "0");
        vars.SetUserVariable("WaveAmplitude", "0");
        vars.SetUserVariable("ReflectionFadeEnd", std::to_string(afFadeEnd));
        vars.SetUserVariable("OcclusionCullWorldReflection", abOcclusionCull ? "true" : "false");
        pMaterial->LoadVariablesFromVarsObject(&vars);
        pMaterial->Compile();
        return pMaterial;
    }

    // A water square at y = 0 as a loaded map has it: a one-sided sub mesh and its entity.
    struct cWater
    {
        cWater(iLowLevelGraphics* apDevice, cMaterial* apMaterial, const cVector3f& avCentre,
               float afEdge)
        {
            mpSubMesh = std::make_unique<cSubMesh>("water", nullptr);
            mpSubMesh->SetVertexBuffer(NewQuadBuffer(apDevice));
            mpSubMesh->CheckOneSided();
            mpEntity = std::make_unique<cSubMeshEntity>("water", nullptr, mpSubMesh.get(), nullptr);
            mpEntity->SetCustomMaterial(apMaterial, false);
            mpEntity->GetBoundingVolume()->SetLocalMinMax(cVector3f(-0.5f, 0, -0.5f),
                                                          cVector3f(0.5f, 0, 0.5f));
            cMatrixf mtx = cMath::MatrixScale(cVector3f(afEdge, 1, afEdge));
            mtx.SetTranslation(avCentre);
            mpEntity->SetMatrix(mtx);
        }

        // The sub mesh outlives its entity.
        std::unique_ptr<cSubMesh> mpSubMesh;
        std::unique_ptr<cSubMeshEntity> mpEntity;
    };
} // namespace vyrtest
