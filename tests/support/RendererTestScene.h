/*
 * The fixture builds one red box, its material and a camera in SetUp, and a derived test passes
 * its own renderer to Draw and then reads pixels. Data runs from the box's vertex buffer and the
 * one-pixel texture through the material into the world's dynamic container, which Render reaches
 * through mpWorld. The world, box and material link to each other by plain pointers while the
 * fixture holds the owning ones, so TearDown takes them apart in a fixed order. The stub material
 * types let a test choose just the behaviour its renderer asks for.
 */
#pragma once
// A world with one textured unit box in front of the camera, drawn by a real renderer into the
// test window: what the renderer pixel tests share.
#include <memory>
#include <string>
#include <vector>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "scene/RenderableContainer.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/String.h"

namespace vyrtest
{
    using namespace vyr;

    // A material type that sets nothing up and hands out no programs or textures; test types
    // override what they need.
    class cStubMaterialType : public iMaterialType
    {
    public:
        cStubMaterialType() : iMaterialType(nullptr, nullptr) {}
        void DestroyProgram(cMaterial*, eMaterialRenderMode, iGpuProgram*, char) override {}
        bool SupportsHWSkinning() override { return false; }
        iTexture* GetTextureForUnit(cMaterial*, eMaterialRenderMode, int) override
        {
            return nullptr;
        }
        iGpuProgram* GetGpuProgram(cMaterial*, eMaterialRenderMode, char) override
        {
            return nullptr;
        }
        void SetupTypeSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderer*) override {}
        void SetupMaterialSpecificData(eMaterialRenderMode, iGpuProgram*, cMaterial*,
                                       iRenderer*) override
        {
        }
        void SetupObjectSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderable*,
                                     iRenderer*) override
        {
        }
        void LoadData() override {}
        void DestroyData() override {}
        iMaterialVars* CreateSpecificVariables() override { return nullptr; }
        void LoadVariables(cMaterial*, cResourceVarsObject*) override {}
        void GetVariableValues(cMaterial*, cResourceVarsObject*) override {}
        void CompileMaterialSpecifics(cMaterial*) override {}

    protected:
        // Both setters write flags that belong to the base class, so a derived type calls them
        // from its constructor, before a material uses the type.
        void SetTranslucent(bool abTranslucent) { mbIsTranslucent = abTranslucent; }
        void SetDecal(bool abDecal) { mbIsDecal = abDecal; }
    };

    // Solid or translucent; the renderers read only textures and blend mode.
    class cPlainType : public cStubMaterialType
    {
    public:
        explicit cPlainType(bool abTranslucent)
        {
            SetTranslucent(abTranslucent);
            SetName("plain");
        }
    };

    // A unit box centred on its position, drawn from an indexed triangle list; or only its
    // +z face, a quad facing the camera.
    class cBoxObject : public iRenderable
    {
    public:
        // The material is borrowed and must outlive the box, while the vertex buffer is owned. The
        // bounds stay the full unit cube even with abFrontOnly, so they are deeper than the single
        // quad that is then drawn.
        cBoxObject(iLowLevelGraphics* apDevice, cMaterial* apMaterial, bool abFrontOnly = false)
            : iRenderable("box"), mpMaterial(apMaterial)
        {
            GetBoundingVolume()->SetLocalMinMax(cVector3f(-0.5f), cVector3f(0.5f));
            // Room for six faces: 6 * 4 = 24 vertices and 6 * 6 = 36 indices. Corners are not
            // shared between faces because each face needs its own texture coordinates. With
            // abFrontOnly just 4 and 6 of them get filled.
            mpBuffer.reset(apDevice->CreateVertexBuffer(eVertexBufferType_Hardware,
                                                        eVertexBufferDrawType_Tri,
                                                        eVertexBufferUsageType_Static, 24, 36));
            mpBuffer->CreateElementArray(eVertexBufferElement_Position,
                                         eVertexBufferElementFormat_Float, 4);
            mpBuffer->CreateElementArray(eVertexBufferElement_Texture0,
                                         eVertexBufferElementFormat_Float, 3);
            for (int lAxis = 0; lAxis < 3; ++lAxis)
            {
                for (float fSide : {-0.5f, 0.5f})
                {
                    // Only axis 2 with side 0.5 passes, which is the +z face.
                    if (abFrontOnly && (lAxis != 2 || fSide < 0))
                        continue;
                    // The other two axes are taken in cyclic order, so U cross V points along
                    // +lAxis. For lAxis 1 that gives U = z and V = x. The winding below depends on
                    // this order.
                    const int lU = (lAxis + 1) % 3, lV = (lAxis + 2) % 3;
                    // Read before this face's corners are added, so the local indices 0 to 3 can
                    // be shifted to them; for the second face of a full box lFirst is 4 and its
                    // indices run from 4 to 7.
                    const int lFirst = mpBuffer->GetVertexNum();
                    const float vCorner[4][2] = {
                        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                    for (const auto& c : vCorner)
                    {
                        float v[3];
                        v[lAxis] = fSide;
                        v[lU] = c[0];
                        v[lV] = c[1];
                        mpBuffer->AddVertexVec3f(eVertexBufferElement_Position,
                                                 cVector3f(v[0], v[1], v[2]));
                        // Shifts corners from -0.5..0.5 to 0..1, so each face shows the whole
                        // texture once.
                        mpBuffer->AddVertexVec3f(eVertexBufferElement_Texture0,
                                                 cVector3f(c[0] + 0.5f, c[1] + 0.5f, 0));
                    }
                    // Front faces wind counter-clockwise seen from outside.
                    const bool bFlip = fSide < 0;
                    const int vTri[6] = {0, 1, 2, 0, 2, 3};
                    for (int i = 0; i < 6; ++i)
                    {
                        // On the negative sides the list is read backwards, giving 3, 2, 0, 2, 1,
                        // 0. That reverses both triangles, since U cross V points into the box
                        // there.
                        int lIdx = vTri[bFlip ? 5 - i : i];
                        mpBuffer->AddIndex(static_cast<unsigned int>(lFirst + lIdx));
                    }
                }
            }
            mpBuffer->Compile(0);
        }

        tString GetEntityType() override { return "Box"; }
        cMaterial* GetMaterial() override { return mpMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpBuffer.get(); }
        // Ignores the frustum: the matrix is the same for every camera. The pointer leads to the
        // entity's own matrix, so callers must not keep it longer than the box.
        cMatrixf* GetModelMatrix(cFrustum*) override { return &GetWorldMatrix(); }
        int GetRenderType() override { return eRenderableType_SubMesh; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

    private:
        cMaterial* mpMaterial;
        std::unique_ptr<iVertexBuffer> mpBuffer;
    };

    class RendererScene : public vyrtest::GLTest, public vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // An ASSERT that fails inside the base SetUp returns from that function alone, so the
            // failure has to be checked here before the device is used.
            ASSERT_FALSE(HasFatalFailure());
            vyrtest::cTestEngineSetup setup;
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            setup.mpGraphicsDevice = mpDevice;
            setup.mbScene = true;
            ASSERT_TRUE(Start(setup)) << Failure();
            // Without the screen flag: the test window is already open.
            ASSERT_TRUE(mpGraphics->Init(
                vyrtest::GLTestContext::kWidth, vyrtest::GLTestContext::kHeight, 32, 0, 0,
                eGpuProgramFormat_GLSL, "", cVector2l(-1, -1), mpResources.get(), 0));
            const std::string sContent = VYR_CONTENT_DIR;
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/shaders"));
            mpResources->AddResourceDir(cString::To16Char(sContent + "/core/models"));

            mpWorld = mpScene->CreateWorld("boxes");

            mpRed.reset(mpDevice->CreateTexture("red", eTextureType_2D, eTextureUsage_Normal));
            unsigned char vRed[4] = {255, 0, 0, 255};
            ASSERT_TRUE(mpRed->CreateFromRawData(cVector3l(1, 1, 1), ePixelFormat_RGBA, vRed));
            // The material is given the address of mSolid, a member declared ahead of mpMaterial,
            // so the type is still there when the material is destroyed.
            mpMaterial = std::make_unique<cMaterial>("red", L"red", nullptr, nullptr, &mSolid);
            // mpRed already owns the texture; the material must not destroy it as well.
            mpMaterial->SetAutoDestroyTextures(false);
            mpMaterial->SetTexture(eMaterialTexture_Diffuse, mpRed.get());
            mpBox = std::make_unique<cBoxObject>(mpDevice, mpMaterial.get(), mbFrontOnly);
            // The container gets a plain pointer, and mpBox keeps ownership. TearDown takes the
            // box out again before freeing it.
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(mpBox.get());

            // Three units in front of the box, looking down -z.
            const float fAspect = static_cast<float>(vyrtest::GLTestContext::kWidth) /
                                  vyrtest::GLTestContext::kHeight;
            // The two calls take the clip distances in opposite order: near then far (0.1, 50) for
            // the matrix, far then near for the frustum. The view shift of -3 and the eye at +3
            // describe the same camera and have to change together. The box's front face at z =
            // 0.5 ends up 2.5 units from the eye.
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixTranslate(cVector3f(0, 0, -3)), 50, 0.1f, 1, fAspect,
                cVector3f(0, 0, 3));
            // Blue shares no channel with the red texture, so a pixel test can tell background
            // from box.
            mSettings.mClearColor = cColor(0, 0, 1, 1);
        }

        void TearDown() override
        {
            // TearDown also runs after a failed ASSERT in SetUp, when the world or the box may not
            // exist yet. The box leaves the container while the scene still stands; then each
            // object goes before the one it points to: box, material, texture.
            if (mpWorld != nullptr && mpBox != nullptr)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(mpBox.get());
            mpScene.reset();
            mpBox.reset();
            mpMaterial.reset();
            mpRed.reset();
            // The engine's order: programs left in graphics give their shaders back to
            // resources.
            mpGraphics.reset();
            mpResources.reset();
        }

        void Draw(iRenderer* apRenderer)
        {
            // The count is static and shared by all renderers. Raising it before Render gives two
            // draws in one test different frame numbers.
            ++iRenderer::mlRenderFrameCount;
            apRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, nullptr);
        }

        // SetUp reads this once, so a derived fixture must set it in its constructor or before
        // calling this SetUp; changing it in a test body does nothing to the box.
        bool mbFrontOnly = false;
        cPlainType mSolid{false};
        cWorld* mpWorld = nullptr;
        std::unique_ptr<iTexture> mpRed;
        std::unique_ptr<cMaterial> mpMaterial;
        std::unique_ptr<cBoxObject> mpBox;
        cFrustum mFrustum;
        cRenderSettings mSettings;
        cRenderTarget mTarget;
    };
} // namespace vyrtest
