/*
 * Checks that a cBillboard on a real GL device gives its material users back and carries colour,
 * halo and size changes into its hardware vertex buffer. The fixture starts the engine modules on
 * the test device, and the billboards are built from the resources and graphics modules it owns.
 * Both billboards die inside their test bodies, before TearDown resets those modules.
 */
#include "scene/BillBoard.h"

#include <gtest/gtest.h>

#include <memory>

#include "EngineModules.h"
#include "GLTestContext.h"
#include "LogCapture.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/VertexBuffer.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // A real device and resources module, so the billboard gets a GPU buffer and a material
    // manager of its own.
    class BillboardGLTest : public vyrtest::GLTest, protected vyrtest::EngineModules
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            ASSERT_TRUE(CreateEngineModules(mpDevice));
            mpManager = mpResources->GetMaterialManager();
            ASSERT_NE(nullptr, mpManager);
        }

        // Resources go before graphics, so whatever they still hold is released while the graphics
        // module exists. mpManager points into the resources and must not be used after this.
        void TearDown() override
        {
            mpResources.reset();
            mpGraphics.reset();
        }

        // A material held by the manager with two users: one for the billboard, one for the
        // test to watch the count through.
        cMaterial* MakeMaterial(const tString& asName)
        {
            cMaterial* pMat = mpManager->CreateCustomMaterial(asName, &gBlankMaterialType);
            pMat->IncUserCount();
            return pMat;
        }

        vyrtest::LogCapture mLog;
        cMaterialManager* mpManager = nullptr;
    };
} // namespace

TEST_F(BillboardGLTest, ReleasesItsMaterialsThroughTheManager)
{
    cMaterial* pFirst = MakeMaterial("first");
    cMaterial* pSecond = MakeMaterial("second");

    auto pBB = std::make_unique<cBillboard>("bb", cVector2f(1, 1), eBillboardType_Point,
                                            mpResources.get(), mpGraphics.get());
    // The two users left by MakeMaterial are still two after the call: the billboard takes over
    // one of them and adds none.
    pBB->SetMaterial(pFirst);
    EXPECT_EQ(pFirst, pBB->GetMaterial());
    EXPECT_EQ(2u, pFirst->GetUserCount());

    // A replaced material gives back the billboard's user.
    pBB->SetMaterial(pSecond);
    EXPECT_EQ(1u, pFirst->GetUserCount());
    EXPECT_EQ(2u, pSecond->GetUserCount());

    // The test's own user keeps pSecond alive here, so its count can still be read.
    pBB.reset();
    EXPECT_EQ(1u, pSecond->GetUserCount());

    mpManager->Destroy(pFirst);
    mpManager->Destroy(pSecond);
}

TEST_F(BillboardGLTest, GpuBufferTakesGeometryAndColourUpdates)
{
    cBillboard bb("bb", cVector2f(2, 4), eBillboardType_FixedAxis, mpResources.get(),
                  mpGraphics.get());
    iVertexBuffer* pVB = bb.GetVertexBuffer();
    ASSERT_NE(nullptr, pVB);
    EXPECT_EQ(eVertexBufferType_Hardware, pVB->GetType());
    EXPECT_EQ(12, pVB->GetIndexNum());

    bb.SetColor(cColor(0.5f, 0.25f, 1, 1));
    bb.SetIsHalo(true);
    bb.SetHaloAlpha(0.5f);
    bb.SetSize(cVector2f(3, 3));
    // Red 0.5 times the halo alpha 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(0.25f, pVB->GetFloatArray(eVertexBufferElement_Color0)[0]);
    // Half the new width: 3 / 2 = 1.5, where the width at construction would give 1.
    EXPECT_FLOAT_EQ(1.5f, pVB->GetFloatArray(eVertexBufferElement_Position)[0]);
    EXPECT_EQ(0u, vyrtest::GLTestContext::TakeGLError());
}
