/*
 * Builds a small world from real engine parts on a GL context and renders it for tests derived
 * from DeferredScene. SetUp starts the engine, loads the material types and places the camera; a
 * test then fills the world, loads a renderer and calls Draw. Layout and shadow quality travel
 * through static variables, so they must be set before a renderer loads and are restored in
 * TearDown. The fixture owns textures, materials, meshes and lights while the world's container is
 * handed raw pointers, which is why the order in TearDown matters.
 */
#pragma once
// A floor and a box under the deferred renderer: real solid and translucent material types,
// meshes with normals, the camera three units in front of the box. What the deferred tests
// share.
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "LogCapture.h"
#include "graphics/FrameBuffer.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType_BasicSolid.h"
#include "graphics/MaterialType_BasicTranslucent.h"
#include "graphics/Renderable.h"
#include "graphics/RendererDeferred.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/ResourceVarsObject.h"
#include "resources/Resources.h"
#include "scene/Light.h"
#include "scene/LightBox.h"
#include "scene/RenderableContainer.h"
#include "scene/Scene.h"
#include "scene/World.h"
#include "system/String.h"

namespace vyrtest
{
    using namespace vyr;
    using vyrtest::GLTestContext;

    // One vertex buffer drawn with one material, placed by its world matrix.
    class cMeshRenderable : public iRenderable
    {
    public:
        // Takes ownership of apBuffer, so two meshes must not share one. The material stays with
        // the caller and has to live as long as the mesh is drawn.
        cMeshRenderable(const tString& asName, const tString& asType, cMaterial* apMaterial,
                        iVertexBuffer* apBuffer, const cVector3f& avMin, const cVector3f& avMax,
                        const cMatrixf& a_mtxWorld)
            : iRenderable(asName), msType(asType), mpMaterial(apMaterial), mpBuffer(apBuffer)
        {
            // The bounds describe the mesh before it is placed; the matrix set next carries them
            // into the world.
            GetBoundingVolume()->SetLocalMinMax(avMin, avMax);
            SetMatrix(a_mtxWorld);
        }

        tString GetEntityType() override { return msType; }
        cMaterial* GetMaterial() override { return mpMaterial; }
        void SetMaterial(cMaterial* apMaterial) { mpMaterial = apMaterial; }
        iVertexBuffer* GetVertexBuffer() override { return mpBuffer.get(); }
        // The same matrix whichever camera asks, since the mesh does not turn towards the viewer.
        cMatrixf* GetModelMatrix(cFrustum*) override { return &GetWorldMatrix(); }
        // Passes for a sub mesh here, while GetEntityType gives the type name from the
        // constructor.
        int GetRenderType() override { return eRenderableType_SubMesh; }
        int GetMatrixUpdateCount() override { return GetTransformUpdateCount(); }

    private:
        tString msType;
        cMaterial* mpMaterial;
        std::unique_ptr<iVertexBuffer> mpBuffer;
    };

    // The renderer's ambient-occlusion and edge-smoothing statics as a test found them, put
    // back when the holder goes: tests switch them freely.
    class cSSAOStatics
    {
    public:
        // Reads the statics when it is made, so declare it before the test changes the first of
        // them. As the destructor does the restoring, an early return from a failed assertion is
        // covered too.
        cSSAOStatics()
            : mbSSAO(cRendererDeferred::mbSSAOLoaded),
              mbEdge(cRendererDeferred::mbEdgeSmoothLoaded), mlType(cRendererDeferred::mSSAOType),
              mlDiv(cRendererDeferred::mlSSAOBufferSizeDiv),
              mlSamples(cRendererDeferred::mlSSAONumOfSamples)
        {
        }
        ~cSSAOStatics()
        {
            cRendererDeferred::mbSSAOLoaded = mbSSAO;
            cRendererDeferred::mbEdgeSmoothLoaded = mbEdge;
            cRendererDeferred::mSSAOType = mlType;
            cRendererDeferred::mlSSAOBufferSizeDiv = mlDiv;
            cRendererDeferred::mlSSAONumOfSamples = mlSamples;
        }
        // A copy would write the statics back a second time, at the end of its own life.
        cSSAOStatics(const cSSAOStatics&) = delete;
        cSSAOStatics& operator=(const cSSAOStatics&) = delete;

    private:
        bool mbSSAO, mbEdge;
        int mlType, mlDiv, mlSamples;
    };

    // A unit box centred on the origin with normals and UVs.
    inline iVertexBuffer* NewBoxBuffer(iLowLevelGraphics* apDevice)
    {
        // A cube has 8 corners, but a vertex holds one normal, so each of the 6 faces brings its
        // own 4: 24 vertices, and 6 * 6 = 36 indices. The caller owns the buffer; cMeshBox passes
        // it on to its base, which frees it.
        iVertexBuffer* pVB =
            apDevice->CreateVertexBuffer(eVertexBufferType_Hardware, eVertexBufferDrawType_Tri,
                                         eVertexBufferUsageType_Static, 24, 36);
        pVB->CreateElementArray(eVertexBufferElement_Position, eVertexBufferElementFormat_Float, 4);
        pVB->CreateElementArray(eVertexBufferElement_Normal, eVertexBufferElementFormat_Float, 3);
        pVB->CreateElementArray(eVertexBufferElement_Texture0, eVertexBufferElementFormat_Float, 3);
        for (int lAxis = 0; lAxis < 3; ++lAxis)
        {
            for (float fSide : {-0.5f, 0.5f})
            {
                // The two axes that span the face, taken in cyclic order: lAxis = 1 gives lU = 2
                // and lV = 0. That keeps axis, U and V right-handed for all three, and the winding
                // below depends on it.
                const int lU = (lAxis + 1) % 3, lV = (lAxis + 2) % 3;
                // Read before this face's corners are added, so it is the index of the first of
                // them: 0, 4, 8 and so on up to 20.
                const int lFirst = pVB->GetVertexNum();
                const float vCorner[4][2] = {
                    {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                for (const auto& c : vCorner)
                {
                    float v[3], n[3] = {0, 0, 0};
                    v[lAxis] = fSide;
                    v[lU] = c[0];
                    v[lV] = c[1];
                    // Turns the side of -0.5 or 0.5 into a normal of length one, pointing out of
                    // the box.
                    n[lAxis] = fSide * 2;
                    pVB->AddVertexVec3f(eVertexBufferElement_Position, cVector3f(v[0], v[1], v[2]));
                    pVB->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(n[0], n[1], n[2]));
                    // Shifts the corner from -0.5..0.5 to texture coordinates 0..1, so each face
                    // shows the whole texture.
                    pVB->AddVertexVec3f(eVertexBufferElement_Texture0,
                                        cVector3f(c[0] + 0.5f, c[1] + 0.5f, 0));
                }
                // The engine culls counter-clockwise faces: front faces wind clockwise.
                const bool bFlip = fSide > 0;
                // The corners run counter-clockwise seen from the positive side of the axis.
                // Negative faces, seen from the other side, use the table as it is; positive ones
                // read it backwards as 3, 2, 0, 2, 1, 0. For the face that starts at vertex 4 this
                // gives 7, 6, 4, 6, 5, 4.
                const int vTri[6] = {0, 1, 2, 0, 2, 3};
                for (int i = 0; i < 6; ++i)
                    pVB->AddIndex(static_cast<unsigned int>(lFirst + vTri[bFlip ? 5 - i : i]));
            }
        }
        // Comes after the last vertex and index, so that the buffer is built from the full set.
        pVB->Compile(0);
        return pVB;
    }

    // The unit box; the world matrix places and scales it.
    class cMeshBox : public cMeshRenderable
    {
    public:
        // The bounds repeat the extent of the corners in NewBoxBuffer. Change both together, or
        // culling would go by another box than the one drawn.
        cMeshBox(iLowLevelGraphics* apDevice, cMaterial* apMaterial, const cMatrixf& a_mtxWorld)
            : cMeshRenderable("box", "Box", apMaterial, NewBoxBuffer(apDevice), cVector3f(-0.5f),
                              cVector3f(0.5f), a_mtxWorld)
        {
        }
    };

    // Waits for the device after the G-buffer pass, so that the light queries issued before
    // it have their answers when the light pass reads them.
    class cWaitAfterGBuffer : public iRendererCallback
    {
    public:
        // Draw passes no callback list, so a test that needs this one calls the renderer's Render
        // itself. The device is not owned.
        explicit cWaitAfterGBuffer(iLowLevelGraphics* apDevice) : mpDevice(apDevice) {}
        void OnPostSolidDraw(cRendererCallbackFunctions*) override {}
        void OnPostTranslucentDraw(cRendererCallbackFunctions*) override {}
        void OnPostPostGBufferDraw(cRendererCallbackFunctions*) override
        {
            // Trades speed for a result that does not depend on how quickly the device answers.
            mpDevice->WaitAndFinishRendering();
        }

    private:
        iLowLevelGraphics* mpDevice;
    };

    // The pair of values that UseLayout and LoadRendererFor copy into the renderer's statics: the
    // buffer type and the number of target textures.
    struct cGBufferLayout
    {
        int mlType;
        int mlTargets;
    };
    // Both types with four and with three targets, for tests that loop over the layouts.
    inline const cGBufferLayout kLayouts[] = {{0, 4}, {0, 3}, {1, 4}, {1, 3}};

    // Labels a layout in test output: {1, 3} gives "RGBA16F, 3 targets".
    inline std::string LayoutName(const cGBufferLayout& aLayout)
    {
        return std::string(aLayout.mlType == 1 ? "RGBA16F" : "RGBA8") + ", " +
               std::to_string(aLayout.mlTargets) + " targets";
    }

    // A texel of a rectangle texture, (0, 0) the top-left screen pixel; 8-bit targets in 0..255.
    inline std::vector<float> ReadRectTexel(iTexture* apTexture, int alX, int alY, bool abFloat)
    {
        // Fetches the whole texture for a single texel, so its cost grows with the texture. alX
        // and alY must lie inside it, as they go into the index unchecked.
        const int w = apTexture->GetWidth(), h = apTexture->GetHeight();
        std::vector<float> vPixels(static_cast<size_t>(w * h * 4));
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, apTexture->GetCurrentLowlevelHandle());
        // No padding between rows, which the index below counts on. The setting stays at 1
        // afterwards.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_FLOAT, vPixels.data());
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
        // GL stores the bottom row first, so the row is counted from the other end: with a height
        // of 600, alY = 0 reads row 599. The factor 4 is for the channels.
        const float* p = &vPixels[static_cast<size_t>(((h - 1 - alY) * w + alX) * 4)];
        // GL returns 8-bit channels as 0..1, so a stored 128 arrives as about 0.502 and the factor
        // brings it back to 128. Float targets pass through unscaled.
        const float fMul = abFloat ? 1.0f : 255.0f;
        return {p[0] * fMul, p[1] * fMul, p[2] * fMul, p[3] * fMul};
    }

    // Starts with an empty world and no renderer. A test has to call LoadRenderer or
    // LoadRendererFor, and check the result, before Draw, which uses mpRenderer without looking.
    class DeferredScene : public vyrtest::GLTest, public vyrtest::EngineModules
    {
    protected:
        static constexpr int kW = GLTestContext::kWidth;
        static constexpr int kH = GLTestContext::kHeight;

        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // A failed ASSERT in the base leaves just the base's SetUp, so the failure has to be
            // asked for here before going on.
            ASSERT_FALSE(HasFatalFailure());
            // Saved ahead of the steps that may fail, because googletest runs TearDown even after
            // a fatal failure in SetUp.
            mlSavedType = cRendererDeferred::mGBufferType;
            mlSavedTargets = cRendererDeferred::mlNumOfGBufferTextures;
            mlSavedQuality = iRenderer::mShadowMapQuality;
            vyrtest::cTestEngineSetup setup;
            // The engine is to run on the device the fixture already has; the scene module is
            // asked for because CreateWorld below needs it.
            setup.mGraphics = vyrtest::eTestGraphics::Device;
            setup.mpGraphicsDevice = mpDevice;
            setup.mbScene = true;
            ASSERT_TRUE(Start(setup)) << Failure();
            ASSERT_TRUE(mpGraphics->Init(kW, kH, 32, 0, 0, eGpuProgramFormat_GLSL, "",
                                         cVector2l(-1, -1), mpResources.get(), 0));
            // The directories have to be known before the material types load their programs
            // below.
            const std::string sContent = VYR_CONTENT_DIR;
            for (const char* sDir : {"/core/shaders", "/core/models", "/core/textures"})
                mpResources->AddResourceDir(cString::To16Char(sContent + sDir));

            mpWorld = mpScene->CreateWorld("floor and box");
            mpSolid =
                std::make_unique<cMaterialType_SolidDiffuse>(mpGraphics.get(), mpResources.get());
            mpSolid->LoadData();
            mpTranslucent =
                std::make_unique<cMaterialType_Translucent>(mpGraphics.get(), mpResources.get());
            mpTranslucent->LoadData();

            // The camera three units in front of the box, looking down -z.
            const float fAspect = static_cast<float>(kW) / kH;
            // The view matrix is the inverse of the camera's place: an eye at z = 3 moves the
            // world by -3, and the box's front face at z = 0.5 ends up 2.5 away. The plane
            // distances go in twice, 0.1 first for the matrix and 50 first for the frustum, and
            // must agree so that culling and drawing use one volume.
            mFrustum.SetupPerspectiveProj(
                cMath::MatrixPerspectiveProjection(0.1f, 50, 1, fAspect, false),
                cMath::MatrixTranslate(cVector3f(0, 0, -3)), 50, 0.1f, 1, fAspect,
                cVector3f(0, 0, 3));
        }

        void TearDown() override
        {
            // Lights leave the container while the world still exists. When SetUp stopped early
            // the list is empty and the null mpWorld is not touched.
            for (iLight* pLight : mvAddedLights)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pLight);
            mvAddedLights.clear();
            // Goes while the graphics and resources it was built with are still there.
            mpRenderer.reset();
            for (auto& pObject : mvObjects)
                mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Remove(pObject.get());
            // The meshes were taken out of the container above and are freed just after this, so
            // the scene does not come down holding pointers to freed meshes.
            mpScene.reset();
            mvObjects.clear();
            // Materials go before the types they were made with, and textures after the materials
            // that refer to them.
            mvMaterials.clear();
            mpSolid.reset();
            mpTranslucent.reset();
            mvTextures.clear();
            // The engine's order: programs left in graphics give their shaders back to resources.
            mpGraphics.reset();
            mpResources.reset();
            // Statics outlast the fixture; without this the next test in the process would start
            // with this one's layout.
            cRendererDeferred::mGBufferType = mlSavedType;
            cRendererDeferred::mlNumOfGBufferTextures = mlSavedTargets;
            // Set to false rather than to a saved value, so a test that switches it on need not
            // switch it off.
            cRendererDeferred::mbDebugRenderFrameBuffers = false;
            iRenderer::mShadowMapQuality = mlSavedQuality;
            // The device can be null when SetUp failed. Otherwise this drops whatever frame buffer
            // the test left current.
            if (mpDevice)
                mpDevice->SetCurrentFrameBuffer(nullptr, cVector2l(0, 0), cVector2l(-1, -1));
            // Freed last, after the world and the renderer that were given their pointers.
            mvOwnedLights.clear();
        }

        // Two by two texels of one colour, so that sampling gives the same value at any
        // coordinate. The pointer is good until TearDown.
        iTexture* FlatTexture(unsigned char r, unsigned char g, unsigned char b,
                              unsigned char a = 255)
        {
            mvTextures.emplace_back(
                mpDevice->CreateTexture("flat", eTextureType_2D, eTextureUsage_Normal));
            unsigned char vData[16];
            for (int i = 0; i < 4; ++i)
            {
                vData[i * 4 + 0] = r;
                vData[i * 4 + 1] = g;
                vData[i * 4 + 2] = b;
                vData[i * 4 + 3] = a;
            }
            EXPECT_TRUE(
                mvTextures.back()->CreateFromRawData(cVector3l(2, 2, 1), ePixelFormat_RGBA, vData));
            return mvTextures.back().get();
        }

        // Linear from full light at the centre to none at the radius.
        iTexture* LinearFalloff()
        {
            // Texel 0 gets 255 and texel 15 gets 255 - 15 * 17 = 0. The lambda captures nothing,
            // which is what lets it convert to the plain function pointer.
            return FalloffMap("falloff",
                              [](int i) { return static_cast<unsigned char>(255 - i * 17); });
        }

        // A grey 16-texel falloff map, texel i of value aValue(i), clamped at its ends.
        iTexture* FalloffMap(const char* asName, unsigned char (*aValue)(int))
        {
            mvTextures.emplace_back(
                mpDevice->CreateTexture(asName, eTextureType_1D, eTextureUsage_Normal));
            unsigned char vData[16 * 4];
            for (int i = 0; i < 16; ++i)
            {
                const unsigned char v = aValue(i);
                vData[i * 4 + 0] = vData[i * 4 + 1] = vData[i * 4 + 2] = v;
                vData[i * 4 + 3] = 255;
            }
            EXPECT_TRUE(mvTextures.back()->CreateFromRawData(cVector3l(16, 1, 1), ePixelFormat_RGBA,
                                                             vData));
            // Without clamping, a lookup past the radius would wrap round to the bright centre.
            mvTextures.back()->SetWrapSTR(eTextureWrap_ClampToEdge);
            return mvTextures.back().get();
        }

        cMaterial* MakeMaterial(iMaterialType* apType,
                                std::vector<std::pair<eMaterialTexture, iTexture*>> avTextures,
                                eMaterialBlendMode aBlend = eMaterialBlendMode_None)
        {
            auto pMaterial = std::make_unique<cMaterial>("test.mat", L"test.mat", mpGraphics.get(),
                                                         mpResources.get(), apType);
            // mvTextures owns the textures and several materials may use one, so a material that
            // freed them would cause a second delete.
            pMaterial->SetAutoDestroyTextures(false);
            for (auto& tex : avTextures)
                pMaterial->SetTexture(tex.first, tex.second);
            pMaterial->SetBlendMode(aBlend);
            cResourceVarsObject vars;
            pMaterial->LoadVariablesFromVarsObject(&vars);
            // Comes after the textures, blend mode and variables, so that the material is compiled
            // with all of them in place.
            pMaterial->Compile();
            mvMaterials.push_back(std::move(pMaterial));
            // Leads to the object on the heap, so it stays valid when the vector grows.
            return mvMaterials.back().get();
        }

        cMeshBox* AddBox(cMaterial* apMaterial, const cMatrixf& a_mtxWorld)
        {
            // The fixture keeps the box and the container gets a raw pointer, which TearDown takes
            // out again.
            mvObjects.push_back(std::make_unique<cMeshBox>(mpDevice, apMaterial, a_mtxWorld));
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)
                ->Add(mvObjects.back().get());
            return mvObjects.back().get();
        }

        static cMatrixf Placed(const cVector3f& avPos, const cVector3f& avScale)
        {
            // The translation is written in after scaling, so it is not scaled itself. The floor,
            // at y = -1 with scale (20, 1, 20), reaches from y = -1.5 to -0.5 and 10 units to each
            // side.
            cMatrixf mtx = cMath::MatrixScale(avScale);
            mtx.SetTranslation(avPos);
            return mtx;
        }

        // A red box (specular on) at the origin on a grey floor whose top is at y = -0.5.
        void BuildFloorAndBox()
        {
            mpBoxMaterial = MakeMaterial(mpSolid.get(),
                                         {{eMaterialTexture_Diffuse, FlatTexture(255, 0, 0)},
                                          {eMaterialTexture_Specular, FlatTexture(200, 128, 0)}});
            mpFloorMaterial = MakeMaterial(
                mpSolid.get(), {{eMaterialTexture_Diffuse, FlatTexture(128, 128, 128)}});
            // Spans -0.5 to 0.5, so its underside rests on the top of the floor.
            mpBox = AddBox(mpBoxMaterial, Placed(cVector3f(0, 0, 0), cVector3f(1)));
            mpFloor = AddBox(mpFloorMaterial, Placed(cVector3f(0, -1, 0), cVector3f(20, 1, 20)));
        }

        // Added to the world; owned by the fixture, so a failed assertion leaves nothing
        // dangling in the world.
        template <class T> T* AddLight(std::unique_ptr<T> apLight)
        {
            // Taken before the move, which leaves apLight empty. The caller gets its own light
            // type back and can go on setting it up.
            T* pLight = apLight.get();
            mvOwnedLights.push_back(std::move(apLight));
            mpWorld->GetRenderableContainer(eWorldContainerType_Dynamic)->Add(pLight);
            mvAddedLights.push_back(pLight);
            return pLight;
        }

        // A white box light around the whole scene and the camera: every pixel shows its
        // G-buffer colour.
        cLightBox* AddSceneBoxLight()
        {
            cLightBox* pLight = AddLight(std::make_unique<cLightBox>("box", nullptr));
            pLight->SetDiffuseColor(cColor(1, 1, 1, 0));
            pLight->SetBlendFunc(eLightBoxBlendFunc_Add);
            pLight->SetPosition(cVector3f(0, 0, 0));
            // Reaches at least 15 to each side, past the floor's 10 and the camera at z = 3.
            pLight->SetSize(cVector3f(30, 30, 30));
            return pLight;
        }

        // The G-buffer layout is read by the material types when they compile their programs.
        void UseLayout(const cGBufferLayout& aLayout)
        {
            // The statics come first, as a Reload before them would compile for the old layout.
            // The renderer is not touched: load a new one afterwards so that it matches the
            // materials.
            cRendererDeferred::mGBufferType = aLayout.mlType;
            cRendererDeferred::mlNumOfGBufferTextures = aLayout.mlTargets;
            mpSolid->Reload();
            mpTranslucent->Reload();
        }

        // A fresh renderer loaded for a G-buffer layout and shadow quality (the material types
        // keep the programs they compiled for the layout before).
        ::testing::AssertionResult LoadRendererFor(const cGBufferLayout& aLayout,
                                                   int alShadowQuality)
        {
            iRenderer::mShadowMapQuality = alShadowQuality;
            cRendererDeferred::mGBufferType = aLayout.mlType;
            cRendererDeferred::mlNumOfGBufferTextures = aLayout.mlTargets;
            return LoadRenderer();
        }

        // A fresh renderer with its data loaded for the current statics.
        ::testing::AssertionResult LoadRenderer()
        {
            // Destroys the old renderer first; assigning alone would have both alive while the new
            // one is built.
            mpRenderer.reset();
            mpRenderer = std::make_unique<cRendererDeferred>(mpGraphics.get(), mpResources.get());
            // LoadData says just yes or no, so the captured log goes into the message. The failed
            // renderer stays in mpRenderer.
            if (!mpRenderer->LoadData())
                return ::testing::AssertionFailure() << "LoadData failed:\n" << mLog.Text();
            return ::testing::AssertionSuccess();
        }

        void Draw()
        {
            // Raised before rendering, so that each Draw counts as a frame of its own.
            ++iRenderer::mlRenderFrameCount;
            // A fixed time step keeps runs alike. The frame is not sent on to post effects.
            mpRenderer->Render(0.016f, &mFrustum, mpWorld, &mSettings, &mTarget, false, nullptr);
        }

        vyrtest::LogCapture mLog;
        // Made by the scene; the fixture does not delete it.
        cWorld* mpWorld = nullptr;
        std::unique_ptr<cMaterialType_SolidDiffuse> mpSolid;
        std::unique_ptr<cMaterialType_Translucent> mpTranslucent;
        std::vector<std::unique_ptr<iTexture>> mvTextures;
        std::vector<std::unique_ptr<cMaterial>> mvMaterials;
        std::vector<std::unique_ptr<cMeshBox>> mvObjects;
        cMaterial* mpBoxMaterial = nullptr;
        cMaterial* mpFloorMaterial = nullptr;
        cMeshBox* mpBox = nullptr;
        cMeshBox* mpFloor = nullptr;
        // In the world: the lights AddLight added; owned: every light AddLight took.
        std::vector<iLight*> mvAddedLights;
        std::vector<std::unique_ptr<iLight>> mvOwnedLights;
        std::unique_ptr<cRendererDeferred> mpRenderer;
        cFrustum mFrustum;
        // Shared by successive Draw calls, so a change made by a test holds for its later frames.
        cRenderSettings mSettings;
        cRenderTarget mTarget;

        // Starting values matter here: TearDown writes them to the statics even when SetUp stopped
        // before saving.
        int mlSavedType = 0;
        int mlSavedTargets = 4;
        int mlSavedQuality = 1;
    };
} // namespace vyrtest
