/*
 * Drives the mesh manager, the loader handler and the animation manager through a started test
 * engine whose back end registers fake loaders. Test files hold a short text that tells the fake
 * loader what to build, so no real model format is involved. Loaders and meshes write to one
 * shared log, and the tests read load calls and mesh deletions from it, next to user counts,
 * manager contents and captured log text. Files have to be written and indexed through AddFiles
 * before a manager is asked for them by name.
 */
#include "resources/MeshManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "TestSupport.h"
#include "graphics/Animation.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "impl/LowLevelResourcesSDL.h"
#include "impl/LowLevelSystemSDL.h"
#include "impl/VertexBufferOGL_Array.h"
#include "resources/AnimationManager.h"
#include "resources/MaterialManager.h"
#include "resources/MeshLoader.h"
#include "resources/MeshLoaderHandler.h"
#include "resources/Resources.h"
#include "system/String.h"
#include "system/System.h"

using namespace vyr;
using vyrtest::W;

namespace
{
    // Shared by the loaders and the meshes through plain pointers, so it has to outlive both. The
    // fixture owns it and stops the engine before its members go.
    struct LoaderLog
    {
        std::vector<std::string> mvCalls; // "<loader> <op> <file name> <flags>"
        int mlMeshesDeleted = 0;
    };

    // Makes a deletion visible from outside. After the last Destroy the mesh pointer can't be read
    // any more, but the counter in the log can.
    class cLoggedMesh : public cMesh
    {
    public:
        cLoggedMesh(const tString& asName, const tWString& asPath, cMaterialManager* apMat,
                    cAnimationManager* apAnim, LoaderLog* apLog)
            : cMesh(asName, asPath, apMat, apAnim), mpLog(apLog)
        {
        }
        ~cLoggedMesh() override { ++mpLog->mlMeshesDeleted; }

    private:
        LoaderLog* mpLog;
    };

    // Reads any file of its extensions into a mesh whose sub meshes are named by the file's
    // text ("-" for none), each with a two-element vertex buffer; a file reading "fail" fails.
    class cFakeMeshLoader : public iMeshLoader
    {
    public:
        // The order of avExts matters: the handler reports extensions in the order they were
        // added, and a name without extension is tried in that order.
        cFakeMeshLoader(const std::string& asId, const tStringVec& avExts, LoaderLog* apLog)
            : iMeshLoader(nullptr), msId(asId), mpLog(apLog)
        {
            for (const tString& sExt : avExts)
                AddSupportedExtension(sExt);
        }

        cMesh* LoadMesh(const tWString& asFile, unsigned int alFlags) override
        {
            // Recorded before the file is read, so a load that fails still leaves its call in the
            // log.
            Record("load", asFile, alFlags);
            std::string sText = vyrtest::ReadFile(cString::To8Char(asFile));
            if (sText == "fail")
                return nullptr;
            // The mesh is named by the bare file name but keeps the full path. The two managers
            // are the ones the handler gave this loader, not constructor arguments.
            cMesh* pMesh = new cLoggedMesh(cString::GetFileName(cString::To8Char(asFile)), asFile,
                                           mpMaterialManager, mpAnimationManager, mpLog);
            // With "-" the mesh comes back valid but without any sub mesh, which is the case where
            // a vertex buffer can't be made from it.
            if (sText != "-")
            {
                iVertexBuffer* pVb = new cVertexBufferOGL_Array(
                    nullptr, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static, 0, 0);
                // Four floats per position against three per normal, so a copied buffer can be
                // told apart by its element size.
                pVb->CreateElementArray(eVertexBufferElement_Position,
                                        eVertexBufferElementFormat_Float, 4);
                pVb->CreateElementArray(eVertexBufferElement_Normal,
                                        eVertexBufferElementFormat_Float, 3);
                // The three coordinates differ so that a test can tell which one it reads: float 1
                // of the position array is y, here 2.
                pVb->AddVertexVec3f(eVertexBufferElement_Position, cVector3f(1, 2, 3));
                pVb->AddVertexVec3f(eVertexBufferElement_Normal, cVector3f(0, 1, 0));
                pVb->AddIndex(0);
                pVb->Compile(0);
                pMesh->CreateSubMesh(sText)->SetVertexBuffer(pVb);
            }
            return pMesh;
        }
        bool SaveMesh(cMesh* apMesh, const tWString& asFile) override
        {
            // The mesh's name becomes part of the operation, so saving "thing" to /out/thing.MSH
            // logs "cache save thing thing.MSH 0".
            Record("save " + apMesh->GetName(), asFile, 0);
            return true;
        }
        cAnimation* LoadAnimation(const tWString& asFile) override
        {
            Record("loadanim", asFile, 0);
            // A new object on each call, which the direct caller has to delete. Sharing is the
            // animation manager's work, not the loader's.
            return new cAnimation(cString::To8Char(asFile), asFile, "a");
        }
        bool SaveAnimation(cAnimation*, const tWString&) override { return true; }

        // These three open up inherited members, so that a test can check that the handler filled
        // them in.
        cMaterialManager* MaterialManager() const { return mpMaterialManager; }
        cMeshManager* MeshManager() const { return mpMeshManager; }
        cAnimationManager* AnimationManager() const { return mpAnimationManager; }

    private:
        // Drops the folder from the path, since the temporary folder differs from run to run and
        // the expected lines are written out in the tests. Operations without flags pass 0.
        void Record(const std::string& asOp, const tWString& asFile, unsigned int alFlags)
        {
            mpLog->mvCalls.push_back(msId + " " + asOp + " " +
                                     cString::GetFileName(cString::To8Char(asFile)) + " " +
                                     std::to_string(alFlags));
        }

        std::string msId;
        LoaderLog* mpLog;
    };

    // The back end registers the two fake loaders in the order of the real ones.
    class cFakeLowLevelResources : public cLowLevelResourcesSDL
    {
    public:
        explicit cFakeLowLevelResources(LoaderLog* apLog)
            : cLowLevelResourcesSDL(nullptr), mpLog(apLog)
        {
        }
        // Adding "cache" before "doc" gives the extension order msh, anm, dae, dae_anim that
        // several tests count on. Swapping the two calls would make "crate" resolve to crate.dae
        // instead of crate.msh.
        void AddMeshLoaders(cMeshLoaderHandler* apHandler) override
        {
            mpCache = new cFakeMeshLoader("cache", {"msh", "anm"}, mpLog);
            mpDoc = new cFakeMeshLoader("doc", {"dae", "dae_anim"}, mpLog);
            apHandler->AddLoader(mpCache);
            apHandler->AddLoader(mpDoc);
        }

        // Null until AddMeshLoaders has run, which the fixture's Start brings about. Kept so that
        // tests can look into the loader.
        cFakeMeshLoader* mpCache = nullptr;
        cFakeMeshLoader* mpDoc = nullptr;

    private:
        LoaderLog* mpLog;
    };

    // The engine is a base class, so its own destructor runs after this class's members are gone.
    // That is why the destructor here has to call Stop() itself, while the log and the back end
    // still exist.
    class MeshManagerTest : public ::testing::Test, public vyrtest::cTestEngine
    {
    protected:
        // The resources' back end is a member here: the modules go before it.
        ~MeshManagerTest() override { Stop(); }

        void SetUp() override
        {
            vyrtest::cTestEngineSetup setup;
            // Has to be set before Start, which builds the resources on this back end. The mesh
            // manager can be fetched only once Start has succeeded; a failed assertion here keeps
            // the test body from running.
            setup.mpLowLevelResources = &mLowLevelResources;
            ASSERT_TRUE(Start(setup)) << Failure();
            mpManager = mpResources->GetMeshManager();
        }

        // Writes the files into one folder and indexes it.
        void AddFiles(const std::vector<std::pair<std::string, std::string>>& avFiles)
        {
            // A failed assertion leaves just this helper, so the folder isn't indexed then and the
            // calling test goes on.
            for (const auto& file : avFiles)
                ASSERT_TRUE(vyrtest::WriteFile(mDir.File(file.first), file.second));
            mpResources->AddResourceDir(W(mDir.Path()), false, "*.*");
        }
        // Compares addresses over the manager's iterator instead of asking by path, so the answer
        // is about this very object and not about another mesh of the same file.
        bool Holds(cMesh* apMesh)
        {
            cResourceBaseIterator it = mpManager->GetResourceBaseIterator();
            while (it.HasNext())
                if (it.Next() == apMesh)
                    return true;
            return false;
        }
        bool HoldsAny() { return mpManager->GetResourceBaseIterator().HasNext(); }

        // Declared first and so destroyed last of the members, which keeps the capture in place
        // while the others go.
        vyrtest::LogCapture mLog;
        vyrtest::TempDir mDir;
        LoaderLog mLoaderLog;
        cFakeLowLevelResources mLowLevelResources{&mLoaderLog};
        cMeshManager* mpManager = nullptr;
    };

    //------------------------------------------------------------------
    // Handler

    TEST_F(MeshManagerTest, HandlerGivesLoadersTheManagersAndDispatchesByExtension)
    {
        cFakeMeshLoader* pCache = mLowLevelResources.mpCache;
        EXPECT_EQ(pCache->MaterialManager(), mpResources->GetMaterialManager());
        EXPECT_EQ(pCache->MeshManager(), mpManager);
        EXPECT_EQ(pCache->AnimationManager(), mpResources->GetAnimationManager());

        cMeshLoaderHandler* pHandler = mpResources->GetMeshLoaderHandler();
        // Loaders in the order they were added, and within each loader its extensions in the order
        // given.
        EXPECT_EQ(pHandler->GetSupportedTypes(), (tStringVec{"msh", "anm", "dae", "dae_anim"}));

        cMesh mesh("thing", L"", nullptr, nullptr);
        // The capital extension still finds the loader registered for "msh", while the file name
        // reaches the loader with its case kept.
        EXPECT_TRUE(pHandler->SaveMesh(&mesh, L"/out/thing.MSH"));
        EXPECT_FALSE(pHandler->SaveMesh(&mesh, L"/out/thing.obj"));
        EXPECT_TRUE(mLog.Contains("ERROR: No loader for file extension 'obj' found!\n"));
        EXPECT_EQ(pHandler->LoadMesh(L"/out/thing.obj", 0), nullptr);
        EXPECT_EQ(pHandler->LoadAnimation(L"/out/thing.obj"), nullptr);
        delete pHandler->LoadAnimation(L"/out/walk.dae_anim");

        // The whole list is compared, which also shows that the three calls for "obj" reached no
        // loader.
        EXPECT_EQ(mLoaderLog.mvCalls, (std::vector<std::string>{"cache save thing thing.MSH 0",
                                                                "doc loadanim walk.dae_anim 0"}));
    }

    //------------------------------------------------------------------
    // Finding and sharing

    TEST_F(MeshManagerTest, NameWithoutExtensionTakesTheFirstHandlerExtensionFound)
    {
        // "crate" exists for both loaders and "barrel" for the second one alone. With the order
        // msh, anm, dae, dae_anim the first becomes crate.msh, and barrel falls through to
        // barrel.dae.
        AddFiles({{"crate.msh", "a"}, {"crate.dae", "a"}, {"barrel.dae", "a"}});

        cMesh* pCrate = mpManager->CreateMesh("crate", 6);
        cMesh* pBarrel = mpManager->CreateMesh("barrel");
        ASSERT_NE(pCrate, nullptr);
        ASSERT_NE(pBarrel, nullptr);
        // The flags reach the loader unchanged.
        EXPECT_EQ(mLoaderLog.mvCalls,
                  (std::vector<std::string>{"cache load crate.msh 6", "doc load barrel.dae 0"}));
        EXPECT_EQ(pCrate->GetFullPath(), W(mDir.File("crate.msh")));

        // The same file under its full name is the same mesh.
        EXPECT_EQ(mpManager->CreateMesh("crate.msh"), pCrate);
        // Still two calls after three CreateMesh calls that succeeded: the third one found the
        // loaded mesh by its path and just added a user.
        EXPECT_EQ(mLoaderLog.mvCalls.size(), 2u);
        EXPECT_EQ(pCrate->GetUserCount(), 2u);
    }

    TEST_F(MeshManagerTest, LastDestroyDeletesTheMeshAndTheManagerForgetsIt)
    {
        AddFiles({{"crate.dae", "lid"}});
        cMesh* pMesh = mpManager->CreateMesh("crate.dae");
        // The second call shares the mesh, so it now has two users and needs two Destroy calls.
        ASSERT_EQ(mpManager->CreateMesh("crate.dae"), pMesh);

        mpManager->Destroy(pMesh);
        EXPECT_EQ(pMesh->GetUserCount(), 1u);
        EXPECT_TRUE(Holds(pMesh));
        EXPECT_EQ(mLoaderLog.mlMeshesDeleted, 0);

        // Takes the count from 1 to 0, which deletes the mesh. From here on pMesh must not be
        // read.
        mpManager->Destroy(pMesh);
        EXPECT_EQ(mLoaderLog.mlMeshesDeleted, 1);
        EXPECT_FALSE(HoldsAny());

        // Loaded afresh after that.
        cMesh* pAgain = mpManager->CreateMesh("crate");
        ASSERT_NE(pAgain, nullptr);
        // A second load call is the proof of a fresh mesh. Comparing pointers wouldn't do, as the
        // new mesh may get the old one's address.
        EXPECT_EQ(mLoaderLog.mvCalls.size(), 2u);
        EXPECT_EQ(pAgain->GetUserCount(), 1u);
    }

    // Four ways to fail: a full name with no such file, a bare name that no extension completes, a
    // file whose extension has no loader, and a loader that returns null.
    TEST_F(MeshManagerTest, FailuresReturnNullWithTheirErrorAndHoldNothing)
    {
        AddFiles({{"broken.dae", "fail"}, {"model.obj", "a"}});
        struct
        {
            const char* mpName;
            const char* mpError; // null: the loader's failure adds no manager line
        } cases[] = {
            {"missing.dae", "ERROR: Couldn't load mesh 'missing.dae'\n"},
            {"missing", "ERROR: Couldn't find mesh file 'missing' in any supported format!\n"},
            {"model.obj", "ERROR: No loader for file extension 'obj' found!\n"},
            {"broken", nullptr},
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ(mpManager->CreateMesh(c.mpName), nullptr) << c.mpName;
            if (c.mpError != nullptr)
            {
                EXPECT_TRUE(mLog.Contains(c.mpError)) << c.mpError;
            }
        }
        // The closing quote is left out of the searched text so that it would match both 'broken'
        // and 'broken.dae'.
        EXPECT_FALSE(mLog.Contains("Couldn't load mesh 'broken"));
        EXPECT_FALSE(HoldsAny());
        // The load brackets closed again: the next load logs without extra indentation.
        EXPECT_EQ(iResourceManager::GetTabs(), "");
    }

    //------------------------------------------------------------------
    // Vertex buffers of simple shapes

    TEST_F(MeshManagerTest, VertexBufferFromMeshCopiesTheChosenElementsOfSubMeshZero)
    {
        // "cube" becomes the name of the one sub mesh of box.dae, while "-" makes none.dae load
        // without any.
        AddFiles({{"box.dae", "cube"}, {"none.dae", "-"}});

        // The returned buffer belongs to the caller, as the deletes in this test show. It stays
        // usable after the mesh it was copied from is gone.
        iVertexBuffer* pVb =
            mpManager->CreateVertexBufferFromMesh("box", eVertexElementFlag_Position);
        ASSERT_NE(pVb, nullptr);
        EXPECT_EQ(pVb->GetElementNum(eVertexBufferElement_Position), 4);
        // The normals exist in the source, but their flag wasn't passed, so the copy has no such
        // element and reports 0.
        EXPECT_EQ(pVb->GetElementNum(eVertexBufferElement_Normal), 0);
        EXPECT_EQ(pVb->GetFloatArray(eVertexBufferElement_Position)[1], 2.0f);
        EXPECT_EQ(pVb->GetIndexNum(), 1);
        delete pVb;
        // Nobody else held the mesh, so it is gone.
        EXPECT_EQ(mLoaderLog.mlMeshesDeleted, 1);
        EXPECT_FALSE(HoldsAny());

        // A mesh someone holds stays, with its user count as it was.
        cMesh* pHeld = mpManager->CreateMesh("box");
        // The call adds a user for its own use and gives it back, so the count goes from 1 to 2
        // and back to 1.
        delete mpManager->CreateVertexBufferFromMesh("box", eVertexElementFlag_Position);
        EXPECT_EQ(pHeld->GetUserCount(), 1u);
        EXPECT_TRUE(Holds(pHeld));

        EXPECT_EQ(mpManager->CreateVertexBufferFromMesh("none", eVertexElementFlag_Position),
                  nullptr);
        EXPECT_EQ(mpManager->CreateVertexBufferFromMesh("nothing", eVertexElementFlag_Position),
                  nullptr);
        // One for the first "box" and one for "none", which was loaded and released although no
        // buffer came of it. "nothing" matched no file, and the held box is still alive.
        EXPECT_EQ(mLoaderLog.mlMeshesDeleted, 2);
    }

    // Two meshes with three users between them: the shut-down deletes each mesh once, however many
    // users it has.
    TEST_F(MeshManagerTest, ShutDownDeletesHeldMeshesAndSaysSo)
    {
        AddFiles({{"a.msh", "x"}, {"b.msh", "x"}});
        mpManager->CreateMesh("a");
        mpManager->CreateMesh("b");
        mpManager->CreateMesh("b");
        // Done by hand instead of leaving it to Stop(), so that the counter and the captured log
        // can still be checked afterwards.
        mpResources.reset();
        EXPECT_EQ(mLoaderLog.mlMeshesDeleted, 2);
        EXPECT_TRUE(mLog.Contains(" Done with meshes\n"));
    }

    //------------------------------------------------------------------
    // Sub meshes hold users of their materials

    TEST_F(MeshManagerTest, SubMeshesReleaseTheirMaterialsThroughTheMaterialManager)
    {
        cMaterialManager* pMaterials = mpResources->GetMaterialManager();
        cMaterial* pStone = new cMaterial("stone.mat", L"/m/stone.mat", nullptr, nullptr, nullptr);
        cMaterial* pWood = new cMaterial("wood.mat", L"/m/wood.mat", nullptr, nullptr, nullptr);
        pMaterials->AddResource(pStone, false);
        pMaterials->AddResource(pWood, false);
        // SetMaterial adds no user but takes over one counted beforehand. Stone gets two, one for
        // the sub mesh and one that stays; wood gets the sub mesh's alone.
        pStone->IncUserCount();
        pStone->IncUserCount();
        pWood->IncUserCount();

        {
            // Lives in its own scope, because the release under test happens in the mesh's
            // destructor.
            cMesh mesh("m", L"", pMaterials, nullptr);
            cSubMesh* pSub = mesh.CreateSubMesh("s");
            EXPECT_EQ(pSub->GetMaterialManager(), pMaterials);
            pSub->SetMaterial(pStone);
            // Replacing releases the old one; stone keeps the other user.
            pSub->SetMaterial(pWood);
            EXPECT_EQ(pStone->GetUserCount(), 1u);
            EXPECT_EQ(pWood->GetUserCount(), 1u);
        }
        // The mesh's sub mesh gave back the last user of wood, which is deleted.
        cResourceBaseIterator it = pMaterials->GetResourceBaseIterator();
        ASSERT_TRUE(it.HasNext());
        // Stone is the sole entry left. pWood is no longer valid here, so the check goes through
        // the manager.
        EXPECT_EQ(it.Next(), pStone);
        EXPECT_FALSE(it.HasNext());
    }

    //------------------------------------------------------------------
    // Animations share the handler and its extension order

    TEST_F(MeshManagerTest, AnimationsTakeTheFirstExtensionFoundAndAreShared)
    {
        // No walk.msh exists, so the bare name gets its first hit at walk.anm and walk.dae_anim is
        // left alone.
        AddFiles({{"walk.anm", "x"}, {"walk.dae_anim", "x"}});
        cAnimationManager* pAnims = mpResources->GetAnimationManager();

        cAnimation* pWalk = pAnims->CreateAnimation("walk");
        ASSERT_NE(pWalk, nullptr);
        // The full name leads to the same file and so to the same animation. It adds a second user
        // but no second loader call.
        EXPECT_EQ(pAnims->CreateAnimation("walk.anm"), pWalk);
        EXPECT_EQ(mLoaderLog.mvCalls, (std::vector<std::string>{"cache loadanim walk.anm 0"}));
        EXPECT_EQ(pWalk->GetUserCount(), 2u);
        pAnims->Destroy(pWalk);
        EXPECT_EQ(pWalk->GetUserCount(), 1u);
        pAnims->Destroy(pWalk);
        EXPECT_FALSE(pAnims->GetResourceBaseIterator().HasNext());
    }
} // namespace
