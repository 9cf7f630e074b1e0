/*
 * Checks how cGraphics shares, counts, lists and frees the objects it hands out, and how it finds
 * post effects and material types by name. The first tests run against FakeDevice, whose buffers,
 * like the effects from TestFxType, note their address in gDeleted on destruction, so a test can
 * tell a freed object from a kept one. TracingMaterialType writes its calls to a string list
 * instead, which makes their order testable. The last group runs on a real GL device, where SetUp
 * builds resources and then graphics; it covers temporary frame buffers and shader programs.
 */
#include "graphics/Graphics.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GLTestContext.h"
#include "LogCapture.h"
#include "NullLowLevelSystem.h"
#include "RecordingGraphics.h"
#include "TestSupport.h"
#include "graphics/DecalCreator.h"
#include "graphics/DepthStencilBuffer.h"
#include "graphics/FrameBuffer.h"
#include "graphics/GpuProgram.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/MeshCreator.h"
#include "graphics/PostEffect.h"
#include "graphics/Texture.h"
#include "graphics/TextureCreator.h"
#include "resources/FileSearcher.h"
#include "resources/GpuShaderManager.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;

namespace
{
    // Tests ask whether a pointer is in the set and do not dereference it, so the question stays
    // valid after the delete. The heap may hand out the same address again, so entries of an
    // earlier test could give a wrong answer; the fixture empties the set before each test.
    std::set<const void*> gDeleted;

    class FakeDepthStencilBuffer : public iDepthStencilBuffer
    {
    public:
        using iDepthStencilBuffer::iDepthStencilBuffer;
        // The address is stored as const void*. A lookup through the base pointer matches it
        // because the class has a single polymorphic base, which lies at the start of the object.
        ~FakeDepthStencilBuffer() override { gDeleted.insert(this); }
    };

    class FakeFrameBuffer : public iFrameBuffer
    {
    public:
        explicit FakeFrameBuffer(const tString& asName) : iFrameBuffer(asName, nullptr) {}
        ~FakeFrameBuffer() override { gDeleted.insert(this); }
        void SetTexture2D(int, iTexture*, int) override {}
        void SetTexture3D(int, iTexture*, int, int) override {}
        void SetTextureCubeMap(int, iTexture*, int, int) override {}
        void SetDepthTexture2D(iTexture*, int) override {}
        void SetDepthTextureCubeMap(iTexture*, int, int) override {}
        void SetDepthStencilBuffer(iDepthStencilBuffer*) override {}
        bool CompileAndValidate() override { return true; }
        void PostBindUpdate() override {}
    };

    // Makes depth-stencil buffers of any bits, and frame buffers until told to fail.
    class FakeDevice : public vyrtest::RecordingGraphics
    {
    public:
        iDepthStencilBuffer* CreateDepthStencilBuffer(const cVector2l& avSize, int alDepth,
                                                      int alStencil) override
        {
            if (mbFail)
                return nullptr;
            return new FakeDepthStencilBuffer(avSize, alDepth, alStencil);
        }
        iFrameBuffer* CreateFrameBuffer(const tString& asName) override
        {
            return mbFail ? nullptr : new FakeFrameBuffer(asName);
        }
        // Read at each creation, so a test can switch it midway; while it is true both creators
        // return null and allocate nothing.
        bool mbFail = false;
    };

    class TracingMaterialType : public cMaterialManagerBlankMaterialType
    {
    public:
        // The list is borrowed and is written to even from the destructor, so it has to outlive
        // the cGraphics that holds the type.
        TracingMaterialType(std::vector<std::string>* apTrace) : mpTrace(apTrace) {}
        // GetName still works here because the base part of the object is destroyed after this
        // body has run.
        ~TracingMaterialType() override { mpTrace->push_back(GetName() + ".delete"); }
        void LoadData() override { mpTrace->push_back(GetName() + ".LoadData"); }
        void DestroyData() override { mpTrace->push_back(GetName() + ".DestroyData"); }

        std::vector<std::string>* mpTrace;
    };

    // The type name passed to the base decides which effect type is looked up. Tests pass other
    // names to get parameters that are the same C++ class yet count as foreign.
    class TestFxParams : public iPostEffectParams
    {
    public:
        explicit TestFxParams(const tString& asType = "TestFx") : iPostEffectParams(asType) {}
        // The cast is unchecked, so the type names have to be compared before the call. The
        // strength is copied and the destination's type name stays as it is.
        void CopyTo(iPostEffectParams* apDest) override
        {
            static_cast<TestFxParams*>(apDest)->mlStrength = mlStrength;
        }
        void LoadFrom(iPostEffectParams* apSrc) override
        {
            mlStrength = static_cast<TestFxParams*>(apSrc)->mlStrength;
        }
        int mlStrength = 0;
    };

    class TestFx : public iPostEffect
    {
    public:
        TestFx(iPostEffectType* apType) : iPostEffect(nullptr, nullptr, apType) {}
        ~TestFx() override { gDeleted.insert(this); }
        TestFxParams mParams;
        // Counts OnSetParams calls, which shows whether a SetParams call was taken or turned away.
        int mlSetCount = 0;

    protected:
        void OnSetParams() override { ++mlSetCount; }
        // Hands out the effect's own member, so values set from outside land in mParams, where the
        // test reads them.
        iPostEffectParams* GetTypeSpecificParams() override { return &mParams; }
        iTexture* RenderEffect(iTexture* apInput, iFrameBuffer*) override { return apInput; }
    };

    class TestFxType : public iPostEffectType
    {
    public:
        // Has to equal the default type name of TestFxParams, because creation matches the two
        // strings.
        TestFxType() : iPostEffectType("TestFx", nullptr, nullptr) {}
        // The parameters are ignored here: the new effect starts at strength 0, and the test
        // expects cGraphics to set them afterwards.
        iPostEffect* CreatePostEffect(iPostEffectParams*) override { return new TestFx(this); }
    };

    // Members are destroyed in reverse order, so mGraphics goes first, while the device it points
    // to and the log capture still exist.
    class GraphicsBookkeepingTest : public ::testing::Test
    {
    protected:
        void SetUp() override { gDeleted.clear(); }

        vyrtest::LogCapture mLog;
        FakeDevice mDevice;
        cGraphics mGraphics{&mDevice, nullptr};
    };
} // namespace

// Two requests with equal size and bits and sharing on yield one buffer with two users. The first
// give-back lowers the count from 2 to 1 and keeps the buffer listed; the second takes it to 0,
// which deletes it and empties the list.
TEST_F(GraphicsBookkeepingTest, SharedDepthStencilBufferLivesUntilItsLastUserGivesItBack)
{
    iDepthStencilBuffer* pFirst =
        mGraphics.CreateDepthStencilBuffer(cVector2l(512, 512), 24, 8, true);
    iDepthStencilBuffer* pSecond =
        mGraphics.CreateDepthStencilBuffer(cVector2l(512, 512), 24, 8, true);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(pFirst->GetUserCount(), 2);

    mGraphics.DestoroyDepthStencilBuffer(pFirst);
    EXPECT_EQ(gDeleted.count(pFirst), 0u);
    EXPECT_EQ(mGraphics.GetDepthStencilBuffers().size(), 1u);
    mGraphics.DestoroyDepthStencilBuffer(pFirst);
    EXPECT_EQ(gDeleted.count(pFirst), 1u);
    EXPECT_TRUE(mGraphics.GetDepthStencilBuffers().empty());

    // Without sharing every call makes its own buffer.
    iDepthStencilBuffer* pOwn = mGraphics.CreateDepthStencilBuffer(cVector2l(64, 64), 24, 8, false);
    // The earlier buffer is still alive, so a different address proves a second object.
    EXPECT_NE(mGraphics.CreateDepthStencilBuffer(cVector2l(64, 64), 24, 8, false), pOwn);
}

TEST_F(GraphicsBookkeepingTest, FindTakesTheExactSizeWithAtLeastTheBitsAsked)
{
    iDepthStencilBuffer* p32 =
        mGraphics.CreateDepthStencilBuffer(cVector2l(1024, 1024), 32, 8, false);
    struct Case
    {
        cVector2l mvSize;
        int mlDepth;
        int mlStencil;
        bool mbFound;
    };
    // The one buffer is 1024x1024 with 32/8 bits. A request for 16/0 gets it because 32 >= 16 and
    // 8 >= 0; 32/16 fails as 8 < 16; 1024x1025 fails on the height although its bits would fit.
    const Case vCases[] = {
        {cVector2l(1024, 1024), 24, 8, true}, {cVector2l(1024, 1024), 32, 8, true},
        {cVector2l(1024, 1024), 16, 0, true}, {cVector2l(1024, 1024), 32, 16, false},
        {cVector2l(1024, 768), 24, 8, false}, {cVector2l(1024, 1025), 16, 0, false},
    };
    for (const Case& c : vCases)
    {
        EXPECT_EQ(mGraphics.FindDepthStencilBuffer(c.mvSize, c.mlDepth, c.mlStencil),
                  c.mbFound ? p32 : nullptr)
            << c.mvSize.x << "x" << c.mvSize.y << " " << c.mlDepth << "/" << c.mlStencil;
    }
    // A shared request finds the buffer made without sharing.
    EXPECT_EQ(mGraphics.CreateDepthStencilBuffer(cVector2l(1024, 1024), 24, 8, true), p32);
    // Creation without sharing already counted as one user, and the shared request adds the
    // second. That request asked for 24 depth bits and got 32, so a caller can't assume the exact
    // bits it named.
    EXPECT_EQ(p32->GetUserCount(), 2);
}

// A null from the device is passed on to the caller and must not enter the lists, or later
// searches and cleanup would meet a null entry.
TEST_F(GraphicsBookkeepingTest, ObjectsTheDeviceCannotMakeAreLoggedAndNothingIsKept)
{
    mDevice.mbFail = true;
    EXPECT_EQ(mGraphics.CreateDepthStencilBuffer(cVector2l(640, 480), 24, 8, true), nullptr);
    EXPECT_TRUE(mLog.Contains("ERROR: Could not create a depth stencil buffer size 640x480, "
                              "depthbits: 24 stencilbits: 8\n"));
    EXPECT_EQ(mGraphics.CreateFrameBuffer("Target"), nullptr);
    EXPECT_TRUE(mLog.Contains("ERROR: Could not create a frame buffer!\n"));
    EXPECT_TRUE(mGraphics.GetDepthStencilBuffers().empty());
    EXPECT_TRUE(mGraphics.GetFrameBuffers().empty());
}

TEST_F(GraphicsBookkeepingTest, DestroyDeletesAlsoWhatWasMadeOutsideTheModule)
{
    iFrameBuffer* pKept = mGraphics.CreateFrameBuffer("Kept");
    // Made by the device directly, so the module's list has no entry for it. DestroyFrameBuffer
    // must still delete it and leave the list as it was.
    iFrameBuffer* pForeign = mDevice.CreateFrameBuffer("Foreign");
    mGraphics.DestroyFrameBuffer(pForeign);
    EXPECT_EQ(gDeleted.count(pForeign), 1u);
    EXPECT_EQ(mGraphics.GetFrameBuffers(), std::list<iFrameBuffer*>{pKept});
    // Null is accepted and does nothing; getting past this line is the check.
    mGraphics.DestroyFrameBuffer(nullptr);
    mGraphics.DestroyFrameBuffer(pKept);
    EXPECT_EQ(gDeleted.count(pKept), 1u);
    EXPECT_TRUE(mGraphics.GetFrameBuffers().empty());
}

TEST_F(GraphicsBookkeepingTest, PostEffectsAreMadeByTheTypeOfTheParametersName)
{
    mGraphics.AddPostEffectType(new TestFxType());

    TestFxParams unknown("NoSuchFx");
    EXPECT_EQ(mGraphics.CreatePostEffect(&unknown), nullptr);
    EXPECT_TRUE(mLog.Contains("ERROR: Could not find post effect type NoSuchFx\n"));
    // Differs from the registered "TestFx" in case alone, which is enough to miss it.
    TestFxParams wrongCase("testfx");
    EXPECT_EQ(mGraphics.CreatePostEffect(&wrongCase), nullptr);

    TestFxParams params;
    params.mlStrength = 7;
    TestFx* pEffect = static_cast<TestFx*>(mGraphics.CreatePostEffect(&params));
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->mParams.mlStrength, 7);
    // One OnSetParams call means that the parameters were applied exactly once during creation.
    EXPECT_EQ(pEffect->mlSetCount, 1);
    EXPECT_EQ(mGraphics.GetPostEffects().size(), 1u);

    // Parameters of another type leave the effect alone.
    TestFxParams other("OtherFx");
    // The object is a real TestFxParams, so a copy would go through and show 99; the name
    // "OtherFx" is what holds it back.
    other.mlStrength = 99;
    pEffect->SetParams(&other);
    EXPECT_EQ(pEffect->mParams.mlStrength, 7);
    EXPECT_EQ(pEffect->mlSetCount, 1);

    mGraphics.DestroyPostEffect(pEffect);
    EXPECT_EQ(gDeleted.count(pEffect), 1u);
    EXPECT_TRUE(mGraphics.GetPostEffects().empty());
}

TEST(GraphicsMaterialTypesTest, TypesAreNamedLoadedFoundLowerCasedAndTornDownInNameOrder)
{
    vyrtest::LogCapture log;
    vyrtest::RecordingGraphics device;
    std::vector<std::string> vTrace;
    // A static flag that outlives this test. It starts from a known value here because tearing
    // down cGraphics is expected to clear it, and it is put back at the end for tests that run
    // later in the same process.
    cMaterial::mbDestroyTypeSpecifics = true;
    {
        // The inner scope ends the life of graphics before the last checks, while device and
        // vTrace still exist for its destructor.
        cGraphics graphics(&device, nullptr);
        TracingMaterialType* pSolid = new TracingMaterialType(&vTrace);
        graphics.AddMaterialType(pSolid, "soliddiffuse");
        graphics.AddMaterialType(new TracingMaterialType(&vTrace), "Mixed");
        // Loses to the entry of the same name. AddMaterialType deletes it, so the pointer is dead
        // after the call.
        TracingMaterialType* pDuplicate = new TracingMaterialType(&vTrace);
        graphics.AddMaterialType(pDuplicate, "soliddiffuse");

        EXPECT_EQ(graphics.GetMaterialType("SolidDiffuse"), pSolid);
        EXPECT_EQ(graphics.GetMaterialType("soliddiffuse"), pSolid) << "the first one stays";
        // The request is lower-cased to "mixed", while the stored name keeps its capital, so the
        // two do not match.
        EXPECT_EQ(graphics.GetMaterialType("Mixed"), nullptr) << "only lower-case names are found";
        // Sorted by character code, where 'M' (77) comes before 's' (115), and not by the order of
        // adding.
        EXPECT_EQ(graphics.GetMaterialTypeNames(), (tStringList{"Mixed", "soliddiffuse"}));
        // The type that was not kept must not leak.
        EXPECT_EQ(vTrace, (std::vector<std::string>{
                              "soliddiffuse.LoadData", "Mixed.LoadData", "soliddiffuse.LoadData",
                              "soliddiffuse.DestroyData", "soliddiffuse.delete"}));
        // The five entries above show that the duplicate is named and loaded before the clash is
        // settled, then unloaded and deleted. Emptying the list lets the next phase be compared on
        // its own.
        vTrace.clear();

        graphics.ReloadMaterials();
        // Reloading finishes one type, destroy and then load, before it turns to the next.
        EXPECT_EQ(vTrace,
                  (std::vector<std::string>{"Mixed.DestroyData", "Mixed.LoadData",
                                            "soliddiffuse.DestroyData", "soliddiffuse.LoadData"}));
        vTrace.clear();
    }
    // Teardown takes two passes: DestroyData on both types, then the deletes, so neither type is
    // gone while the other still unloads.
    EXPECT_EQ(vTrace, (std::vector<std::string>{"Mixed.DestroyData", "soliddiffuse.DestroyData",
                                                "Mixed.delete", "soliddiffuse.delete"}));
    EXPECT_FALSE(cMaterial::mbDestroyTypeSpecifics);
    cMaterial::mbDestroyTypeSpecifics = true;
}

//------------------------------------------------------------------
// On the real device

namespace
{
    class GraphicsDeviceTest : public vyrtest::GLTest
    {
    protected:
        void SetUp() override
        {
            vyrtest::GLTest::SetUp();
            // After the device: its first opening redirects the log for itself.
            mpLog.reset(new vyrtest::LogCapture());
            mpResources = new cResources(nullptr, mpDevice);
            mpResources->Init(nullptr, &mSystem, nullptr, nullptr, nullptr, nullptr);
            // The Init below is a fatal assertion: if it fails, GoogleTest skips the test body but
            // still calls TearDown, which frees both objects.
            mpGraphics = new cGraphics(mpDevice, nullptr);
            // Without the screen flag: the test program's window is already open.
            ASSERT_TRUE(mpGraphics->Init(640, 480, 32, 0, 0, eGpuProgramFormat_GLSL, "",
                                         cVector2l(-1, -1), mpResources, 0));
        }
        void TearDown() override
        {
            // Graphics goes first because programs it still holds give their shaders back to a
            // manager inside mpResources. After an early stop in SetUp a pointer may still be
            // null, which delete accepts.
            delete mpGraphics;
            delete mpResources;
        }

        std::unique_ptr<vyrtest::LogCapture> mpLog;
        vyrtest::cNullLowLevelSystem mNullSystem;
        // Takes the address of mNullSystem, so it is declared after it and destroyed before it.
        cSystem mSystem{&mNullSystem};
        cResources* mpResources = nullptr;
        cGraphics* mpGraphics = nullptr;
    };
} // namespace

TEST_F(GraphicsDeviceTest, InitWithoutTheScreenFlagMakesOnlyTheCreators)
{
    EXPECT_FALSE(mpGraphics->GetScreenIsSetUp());
    EXPECT_NE(mpGraphics->GetMeshCreator(), nullptr);
    EXPECT_NE(mpGraphics->GetTextureCreator(), nullptr);
    EXPECT_NE(mpGraphics->GetDecalCreator(), nullptr);
    EXPECT_EQ(mpGraphics->GetRenderer(eRenderer_Deferred), nullptr);
    // 7 lies outside the renderer numbers 0 to 2, so the getter has to check its argument before
    // using it as an index.
    EXPECT_EQ(mpGraphics->GetRenderer((eRenderer)7), nullptr);
    EXPECT_TRUE(mpGraphics->GetPostEffectTypes().empty());
    EXPECT_TRUE(mpGraphics->GetMaterialTypeNames().empty());
    // There is no value to compare: Update must get through with no renderer or effect present.
    mpGraphics->Update(1.0f / 60.0f);
}

// Size, pixel format and index form the key, and the name spells it out: 512x256, then 5 for
// ePixelFormat_RGBA, then the index. Repeating a key returns the same object, so two users who
// need their pictures at the same time have to pick different indices.
TEST_F(GraphicsDeviceTest, TempFrameBuffersAreSharedBySizeFormatAndIndex)
{
    iFrameBuffer* pA = mpGraphics->GetTempFrameBuffer(cVector2l(512, 256), ePixelFormat_RGBA, 1);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->GetName(), "TempBuffer512x256:5:1");
    EXPECT_EQ(mpGraphics->GetTempFrameBuffer(cVector2l(512, 256), ePixelFormat_RGBA, 1), pA);

    // Another index of the same size and format: a buffer and a texture of its own, each
    // named apart.
    iFrameBuffer* pB = mpGraphics->GetTempFrameBuffer(cVector2l(512, 256), ePixelFormat_RGBA, 2);
    ASSERT_NE(pB, nullptr);
    EXPECT_NE(pB, pA);
    EXPECT_EQ(pB->GetName(), "TempBuffer512x256:5:2");
    ASSERT_NE(pB->GetColorAttachment(0), nullptr);
    EXPECT_NE(pB->GetColorAttachment(0), pA->GetColorAttachment(0));
    // Swapping width and height gives another key and creates the third buffer, which the counts
    // below include.
    EXPECT_NE(mpGraphics->GetTempFrameBuffer(cVector2l(256, 512), ePixelFormat_RGBA, 1), pA);

    // One texture per key: 512x256 with index 1, 512x256 with index 2, 256x512 with index 1. The
    // fatal check also guards front() against an empty list.
    ASSERT_EQ(mpGraphics->GetTextures().size(), 3u);
    iTexture* pTexture = mpGraphics->GetTextures().front();
    EXPECT_EQ(pTexture->GetName(), "TempBufferTexture512x256:5:1");
    EXPECT_EQ(pB->GetColorAttachment(0)->ToTexture()->GetName(), "TempBufferTexture512x256:5:2");
    EXPECT_EQ(pTexture->GetType(), eTextureType_Rect);
    EXPECT_EQ(pTexture->GetWidth(), 512);
    EXPECT_EQ(pTexture->GetHeight(), 256);
    EXPECT_EQ(pA->GetColorAttachment(0), pTexture);
    EXPECT_EQ(mpGraphics->GetFrameBuffers().size(), 3u);
}

TEST_F(GraphicsDeviceTest, ProgramsFromShaderFilesAreLinkedAndKept)
{
    vyrtest::TempDir dir;
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("probe_vtx.glsl"),
                                   "void main() { gl_Position = ftransform(); }\n"));
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("probe_frag.glsl"),
                                   "void main() { gl_FragColor = vec4(1.0); }\n"));
    // Both files exist before their directory is registered. When a third file is written later,
    // the directories are cleared and this one is registered again.
    mpResources->AddResourceDir(cString::To16Char(dir.Path()), false, "*.*");

    iGpuProgram* pProgram = mpGraphics->CreateGpuProgramFromShaders("Probe", "probe_vtx.glsl",
                                                                    "probe_frag.glsl", nullptr);
    ASSERT_NE(pProgram, nullptr) << mpLog->Text();
    EXPECT_NE(pProgram->GetShader(eGpuShaderType_Vertex), nullptr);
    EXPECT_NE(pProgram->GetShader(eGpuShaderType_Fragment), nullptr);
    EXPECT_EQ(pProgram->GetResources(), mpResources);
    EXPECT_EQ(mpGraphics->GetGpuPrograms(), std::list<iGpuProgram*>{pProgram});
    // The shader manager is asked by full path, so the file name is resolved through the searcher
    // first.
    tWString sVtxPath = mpResources->GetFileSearcher()->GetFilePath("probe_vtx.glsl");
    // Found now, so the null after DestroyGpuProgram means a release and not a wrong key.
    ASSERT_NE(mpResources->GetGpuShaderManager()->GetResource(sVtxPath), nullptr);
    // The deleted program gives its shaders back to the manager.
    mpGraphics->DestroyGpuProgram(pProgram);
    EXPECT_TRUE(mpGraphics->GetGpuPrograms().empty());
    EXPECT_EQ(mpResources->GetGpuShaderManager()->GetResource(sVtxPath), nullptr);

    // A missing fragment shader gives the vertex shader back and keeps nothing.
    EXPECT_EQ(mpGraphics->CreateGpuProgramFromShaders("Broken", "probe_vtx.glsl",
                                                      "missing_frag.glsl", nullptr),
              nullptr);
    EXPECT_EQ(mpResources->GetGpuShaderManager()->GetResource(sVtxPath), nullptr);
    EXPECT_TRUE(mpGraphics->GetGpuPrograms().empty());
    EXPECT_EQ(mpGraphics->CreateGpuProgramFromShaders("Broken", "missing_vtx.glsl",
                                                      "probe_frag.glsl", nullptr),
              nullptr);

    // Shaders that compile but do not link (no main in the vertex stage) give no program.
    ASSERT_TRUE(vyrtest::WriteFile(dir.File("nomain_vtx.glsl"), "void helper() {}\n"));
    mpResources->ClearResourceDirs();
    mpResources->AddResourceDir(cString::To16Char(dir.Path()), false, "*.*");
    // Each stage compiles by itself and the failure comes at linking; the half-made program must
    // not stay in the list.
    EXPECT_EQ(mpGraphics->CreateGpuProgramFromShaders("Unlinked", "nomain_vtx.glsl",
                                                      "probe_frag.glsl", nullptr),
              nullptr);
    EXPECT_TRUE(mpGraphics->GetGpuPrograms().empty());
}
