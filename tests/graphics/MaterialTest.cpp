/*
 * Exercises cMaterial and the iMaterialType base with no graphics or resource modules behind them.
 * A fake type plays the real one's part: Compile asks it for programs and textures, and it counts
 * the users of each program and writes the calls it gets to a trace. The tests then judge the
 * material by those user counts, by the order of trace entries and by which program serials are
 * still alive. The serial counter and the set of live programs are globals shared by all tests, so
 * serials keep rising from one test to the next. Where a test deletes a type before its material,
 * that order is the point of the test; elsewhere the type is declared first and so outlives the
 * material.
 */
#include "MaterialFakes.h"
#include "NearMatchers.h"
#include "graphics/Material.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/GpuProgram.h"
#include "graphics/MaterialType.h"
#include "math/Math.h"
#include "resources/ResourceVarsObject.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Serial numbers, since a freed program's address is soon handed out again.
    std::set<int> gLivePrograms;
    // Incremented before use, so the first program gets serial 1. It is never reset, which lets a
    // test note the current value and later recognise newer programs by a higher serial.
    int glNextSerial = 0;

    // Every upload fails.
    class cFakeProgram : public vyrtest::cRecordingProgram
    {
    public:
        // The serial is entered in the live set here and removed in the destructor, so the set
        // mirrors exactly the fake programs that exist at the moment.
        explicit cFakeProgram(const tString& asName)
            : vyrtest::cRecordingProgram(asName), mlSerial(++glNextSerial)
        {
            mbSucceed = false;
            gLivePrograms.insert(mlSerial);
        }
        ~cFakeProgram() override { gLivePrograms.erase(mlSerial); }

        // Takes the serial from the caller because the pointer may already be dangling. The order
        // of the checks matters: a dead serial fails the set lookup, && stops there, and the freed
        // object is never read. The last comparison catches a pointer that belongs to a different
        // live program.
        static bool IsLive(iGpuProgram* apProgram, int alSerial)
        {
            return apProgram != nullptr && gLivePrograms.count(alSerial) != 0 &&
                   static_cast<cFakeProgram*>(apProgram)->mlSerial == alSerial;
        }
        // Must be copied out while the program is alive if a test wants to ask about it after
        // deletion.
        const int mlSerial;
    };

    class cFakeVars : public iMaterialVars
    {
    public:
        // Shares the trace, so a record that outlives its type still has one.
        explicit cFakeVars(std::shared_ptr<std::vector<std::string>> apTrace)
            : mpTrace(std::move(apTrace))
        {
        }
        // Writes to the trace of the type that created the record, so a test with two types can
        // tell whose record was deleted, and when in relation to the type's other calls.
        ~cFakeVars() override { mpTrace->push_back("vars deleted"); }
        // Starts at 1, which differs from both the 0.5 fallback in LoadVariables and the 4 used in
        // the variables test, so a value that was never loaded shows up.
        float mfScale = 1;
        std::shared_ptr<std::vector<std::string>> mpTrace;
    };

    // The textures are only stored and compared: materials without a resources module never
    // touch them.
    iTexture* FakeTexture(int alIndex)
    {
        // Static storage gives each index one fixed, distinct address: FakeTexture(2) equals any
        // other FakeTexture(2) and differs from FakeTexture(0). The index must stay within 0 to
        // 15, and the result must not be dereferenced because no texture lives there.
        static char vSlots[16];
        return reinterpret_cast<iTexture*>(&vSlots[alIndex]);
    }

    // Counts program users per (mode, variant, texture mask) like a combination cache: a
    // program is deleted when its last user gives it back, and DestroyData frees whatever is
    // left. Each variant gets its own program, so a program given back before its successor
    // is fetched dies.
    class cCountingType : public iMaterialType
    {
    public:
        // Both module pointers are null, so the base has nothing to load from; the last test
        // relies on this when it expects no program manager.
        explicit cCountingType(bool abTranslucent = false) : iMaterialType(nullptr, nullptr)
        {
            mbIsTranslucent = abTranslucent;
            SetName("counting");
        }
        // Runs before the base destructor, while the cache still exists. Programs that a material
        // never gave back are freed here, so a test that skips the hand-back does not leave
        // entries in the global live set.
        ~cCountingType() override { FreeAll(); }

        struct cEntry
        {
            // Owned by the cache entry through a raw pointer: it is deleted either by the last
            // DestroyProgram or by FreeAll.
            cFakeProgram* mpProgram;
            int mlUsers;
        };

        // Sets bit i when texture kind i is present. With Diffuse (0) and Specular (2) set the
        // mask is 1 + 4 = 5. It reads the material's current textures, so the same material can
        // give a different mask later.
        static unsigned TextureMask(cMaterial* apMaterial)
        {
            unsigned lMask = 0;
            for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
            {
                if (apMaterial->GetTexture(static_cast<eMaterialTexture>(i)))
                    lMask |= 1u << i;
            }
            return lMask;
        }

        iGpuProgram* GetGpuProgram(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                   char acVariant) override
        {
            // Traced before the Reserved check, so a request that ends in null is recorded too.
            mpTrace->push_back("get " + std::to_string(aMode));
            if (aMode == eMaterialRenderMode_Reserved)
                return nullptr;
            // Doubling the mode leaves room for the variant: mode 3 variant 1 gives 7 and mode 4
            // variant 0 gives 8. This stays free of collisions as long as the variant is 0 or 1.
            cKey key{aMode * 2 + acVariant, TextureMask(apMaterial)};
            auto it = m_mapCache.find(key);
            if (it == m_mapCache.end())
            {
                cFakeProgram* pProgram = new cFakeProgram("p" + std::to_string(aMode));
                // A new entry starts with zero users because the increment below counts the first
                // fetch as well as later ones.
                it = m_mapCache.insert({key, cEntry{pProgram, 0}}).first;
            }
            // Each fetch must be matched by one DestroyProgram. Recompiling an unchanged material
            // takes a count from 1 to 2 and then back to 1, so the program survives.
            ++it->second.mlUsers;
            return it->second.mpProgram;
        }

        // Looks the program up by pointer and not by key. The material's textures may have changed
        // since the fetch, as in the recompile test, and a mask computed now would then point at
        // the wrong entry.
        void DestroyProgram(cMaterial*, eMaterialRenderMode aMode, iGpuProgram* apProgram,
                            char) override
        {
            mpTrace->push_back("destroy " + std::to_string(aMode));
            for (auto it = m_mapCache.begin(); it != m_mapCache.end(); ++it)
            {
                if (it->second.mpProgram != apProgram)
                    continue;
                if (--it->second.mlUsers <= 0)
                {
                    delete it->second.mpProgram;
                    // Erasing invalidates the iterator, so the loop must not advance it; the
                    // return that follows guarantees that.
                    m_mapCache.erase(it);
                }
                return;
            }
            // Reached when the program is not in the cache: it was given back too often, belongs
            // to another type, or was already freed by DestroyData. Tests expect this count to
            // stay 0.
            ++mlUnknownReleases;
        }

        // Compares addresses without reading through them, so it may be asked about a program that
        // no longer exists. An unknown program answers 0, the same as one without users.
        int UsersOf(iGpuProgram* apProgram) const
        {
            for (const auto& entry : m_mapCache)
            {
                if (entry.second.mpProgram == apProgram)
                    return entry.second.mlUsers;
            }
            return 0;
        }
        // One compiled material holds two variants in every mode but Reserved, which is why tests
        // expect 2 * (eMaterialRenderMode_LastEnum - 1).
        int TotalUsers() const
        {
            int lSum = 0;
            for (const auto& entry : m_mapCache)
                lSum += entry.second.mlUsers;
            return lSum;
        }

        // Unit u of Diffuse binds texture kind u.
        iTexture* GetTextureForUnit(cMaterial* apMaterial, eMaterialRenderMode aMode,
                                    int alUnit) override
        {
            // Units past the last texture kind have nothing to map to, and the other modes bind
            // nothing, so a test can tell a per-mode answer from one shared by all modes.
            if (aMode != eMaterialRenderMode_Diffuse || alUnit >= eMaterialTexture_LastEnum)
                return nullptr;
            return apMaterial->GetTexture(static_cast<eMaterialTexture>(alUnit));
        }

        void CompileMaterialSpecifics(cMaterial* apMaterial) override
        {
            // Everything else of the compile is in place by now.
            mbUnitsReadyAtSpecifics =
                apMaterial->GetTextureInUnit(eMaterialRenderMode_Diffuse, 0) ==
                    apMaterial->GetTexture(eMaterialTexture_Diffuse) &&
                apMaterial->GetProgram(1, eMaterialRenderMode_IlluminationFog) != nullptr;
            mpTrace->push_back("specifics");
            // Mirrors the UV animation state, so a test can steer this flag by adding an animation
            // before it compiles.
            apMaterial->SetHasMaterialSpecifics(eMaterialRenderMode_Diffuse,
                                                apMaterial->HasUvAnimation());
            // Set on every compile. A test can clear the flag by hand and see from its return that
            // the material was compiled again.
            apMaterial->SetHasObjectSpecifics(eMaterialRenderMode_Z, true);
        }

        void LoadData() override
        {
            mpTrace->push_back("LoadData");
            ++mlGeneration;
        }
        void DestroyData() override
        {
            // The count is taken before FreeAll empties the cache; afterwards it would read 0
            // whatever the materials still held. A value of 0 therefore proves that all programs
            // came back first.
            mpTrace->push_back("DestroyData held=" + std::to_string(TotalUsers()));
            FreeAll();
        }

        // The caller takes ownership. The casts in LoadVariables and GetVariableValues depend on
        // this being the kind of record created here.
        iMaterialVars* CreateSpecificVariables() override { return new cFakeVars(mpTrace); }
        void LoadVariables(cMaterial* apMaterial, cResourceVarsObject* apVars) override
        {
            static_cast<cFakeVars*>(apMaterial->GetVars())->mfScale =
                apVars->GetVarFloat("Scale", 0.5f);
        }
        void GetVariableValues(cMaterial* apMaterial, cResourceVarsObject* apVars) override
        {
            apVars->AddVarFloat("Scale", static_cast<cFakeVars*>(apMaterial->GetVars())->mfScale);
        }

        bool SupportsHWSkinning() override { return false; }
        void SetupTypeSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderer*) override {}
        void SetupMaterialSpecificData(eMaterialRenderMode, iGpuProgram*, cMaterial*,
                                       iRenderer*) override
        {
        }
        void SetupObjectSpecificData(eMaterialRenderMode, iGpuProgram*, iRenderable*,
                                     iRenderer*) override
        {
        }

        // The user-variable helpers are the type's own; tests reach them through here.
        using iMaterialType::AddVarBool;
        using iMaterialType::AddVarColor;
        using iMaterialType::AddVarEnum;
        using iMaterialType::AddVarFloat;
        using iMaterialType::AddVarInt;
        using iMaterialType::AddVarString;
        using iMaterialType::AddVarVec2;
        using iMaterialType::AddVarVec3;

        std::vector<std::string>& Trace() { return *mpTrace; }

        // Held by shared pointer because records keep a reference of their own and may write their
        // last entry after the type's members are gone.
        std::shared_ptr<std::vector<std::string>> mpTrace =
            std::make_shared<std::vector<std::string>>();
        typedef std::pair<int, unsigned> cKey;
        std::map<cKey, cEntry> m_mapCache;
        int mlUnknownReleases = 0;
        int mlGeneration = 0;
        bool mbUnitsReadyAtSpecifics = false;

    private:
        // Deletes programs whatever their user count. Clearing the map afterwards is essential:
        // DestroyData and the destructor both come through here, and stale entries would be
        // deleted twice.
        void FreeAll()
        {
            for (auto& entry : m_mapCache)
                delete entry.second.mpProgram;
            m_mapCache.clear();
        }
    };

    // The type may be null, which suits tests that need only animations or the untyped behaviour.
    // A type passed in is not owned by the material.
    std::unique_ptr<cMaterial> MakeMaterial(iMaterialType* apType)
    {
        return std::make_unique<cMaterial>("m.mat", L"/x/m.mat", nullptr, nullptr, apType);
    }

    // Matches whole entries, so "destroy 1" does not count "destroy 10".
    int CountOf(const std::vector<std::string>& avTrace, const std::string& asEntry)
    {
        int lCount = 0;
        for (const std::string& s : avTrace)
            lCount += (s == asEntry) ? 1 : 0;
        return lCount;
    }

    // Guards the global switch the graphics module clears at shut-down.
    class MaterialTest : public ::testing::Test
    {
    protected:
        // The switch is static and one test turns it off. Setting it on both sides keeps that
        // change from leaking into a later test, even when an assertion ends the test early.
        void SetUp() override { cMaterial::mbDestroyTypeSpecifics = true; }
        void TearDown() override { cMaterial::mbDestroyTypeSpecifics = true; }
    };

    //------------------------------------------------------------------
    // Settings

    TEST_F(MaterialTest, BlendModeAndDepthTestFollowOnlyTranslucentTypes)
    {
        struct cCase
        {
            bool mbTranslucent;
            eMaterialBlendMode mStart;
            eMaterialBlendMode mAfterSet;
            bool mbDepthAfterSet;
        };
        // A solid type starts at None and keeps both blend mode and depth test against the
        // setters. A translucent type starts at Add and accepts both changes, ending at MulX2 with
        // the depth test off.
        const cCase vCases[] = {
            {false, eMaterialBlendMode_None, eMaterialBlendMode_None, true},
            {true, eMaterialBlendMode_Add, eMaterialBlendMode_MulX2, false},
        };
        for (const cCase& c : vCases)
        {
            SCOPED_TRACE(c.mbTranslucent ? "translucent" : "solid");
            cCountingType type(c.mbTranslucent);
            std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
            EXPECT_EQ(pMat->GetBlendMode(), c.mStart);
            EXPECT_TRUE(pMat->GetDepthTest());

            pMat->SetBlendMode(eMaterialBlendMode_MulX2);
            pMat->SetDepthTest(false);
            pMat->SetAlphaMode(eMaterialAlphaMode_Trans);
            EXPECT_EQ(pMat->GetBlendMode(), c.mAfterSet);
            EXPECT_EQ(pMat->GetDepthTest(), c.mbDepthAfterSet);
            EXPECT_EQ(pMat->GetAlphaMode(), eMaterialAlphaMode_Trans) << "always applies";
        }
    }

    TEST_F(MaterialTest, StartValuesAndOutOfRangeAccessAnswerNothing)
    {
        cCountingType type;
        std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
        EXPECT_EQ(pMat->GetName(), "m.mat");
        EXPECT_EQ(pMat->GetFullPath(), L"/x/m.mat");
        EXPECT_EQ(pMat->GetRenderFrameCount(), -1);
        EXPECT_TRUE(pMat->GetAutoDestroyTextures());
        EXPECT_TRUE(pMat->GetWorldReflectionOcclusionTest());
        EXPECT_TRUE(pMat->GetAffectedByFog());
        EXPECT_FALSE(pMat->GetHasRefraction());
        EXPECT_EQ(pMat->GetMaxReflectionDistance(), 0.0f);
        EXPECT_TRUE(pMat->GetPhysicsMaterial().empty());
        EXPECT_EQ(pMat->GetUvMatrix(), cMatrixf::Identity);
        EXPECT_FALSE(pMat->Reload());

        // Writes just past either end must be dropped. The loop below checks every valid slot, so
        // a write that was clamped to the first or last slot would be noticed too.
        pMat->SetTexture(eMaterialTexture_LastEnum, FakeTexture(0));
        pMat->SetTexture(static_cast<eMaterialTexture>(-1), FakeTexture(0));
        for (int i = 0; i < eMaterialTexture_LastEnum; ++i)
            EXPECT_EQ(pMat->GetTexture(static_cast<eMaterialTexture>(i)), nullptr) << i;
        EXPECT_EQ(pMat->GetTexture(eMaterialTexture_LastEnum), nullptr);

        // Compiled first so that the null answers below come from the bad index and not from a
        // material without programs. The valid lookup right after it confirms that programs are
        // there.
        pMat->Compile();
        EXPECT_NE(pMat->GetProgram(0, eMaterialRenderMode_Z), nullptr);
        EXPECT_EQ(pMat->GetProgram(2, eMaterialRenderMode_Z), nullptr);
        EXPECT_EQ(pMat->GetProgram(-1, eMaterialRenderMode_Z), nullptr);
        EXPECT_EQ(pMat->GetProgram(0, eMaterialRenderMode_LastEnum), nullptr);
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, 8), nullptr);
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_LastEnum, 0), nullptr);
        EXPECT_FALSE(pMat->GetHasObjectSpecifics(eMaterialRenderMode_LastEnum));
        // The flag is written and read back, since a plain read of false would not show whether
        // the write was ignored.
        pMat->SetHasMaterialSpecifics(eMaterialRenderMode_LastEnum, true);
        EXPECT_FALSE(pMat->GetHasMaterialSpecifics(eMaterialRenderMode_LastEnum));
    }

    //------------------------------------------------------------------
    // UV animation

    TEST_F(MaterialTest, UvAnimationsBuildTheMatrixFromTheTimeBeforeEachStep)
    {
        const float kPi = 3.14159265f;
        struct cCase
        {
            const char* mpName;
            eMaterialUvAnimation mType;
            float mfSpeed, mfAmp;
            eMaterialAnimationAxis mAxis;
            std::vector<float> mvSteps;
            // Translation after each update.
            std::vector<cVector3f> mvExpected;
        };
        // Each update builds the matrix from the old time and then adds the step. For "translate
        // x" the times used are 0, 1 and 2, which at speed 0.5 gives 0, 0.5 and 1. For "sin y" the
        // second update runs at time 0.5: sin(pi * 0.5) * 2 = 2. An unknown axis or type must
        // leave the translation at zero.
        const cCase vCases[] = {
            {"translate x",
             eMaterialUvAnimation_Translate,
             0.5f,
             0,
             eMaterialAnimationAxis_X,
             {1, 1, 1},
             {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}}},
            {"sin y",
             eMaterialUvAnimation_Sin,
             kPi,
             2,
             eMaterialAnimationAxis_Y,
             {0.5f, 0.5f},
             {{0, 0, 0}, {0, 2, 0}}},
            {"translate z",
             eMaterialUvAnimation_Translate,
             2,
             0,
             eMaterialAnimationAxis_Z,
             {0.25f, 0.25f},
             {{0, 0, 0}, {0, 0, 0.5f}}},
            {"unknown axis",
             eMaterialUvAnimation_Translate,
             3,
             0,
             eMaterialAnimationAxis_LastEnum,
             {1, 1},
             {{0, 0, 0}, {0, 0, 0}}},
            {"unknown type",
             eMaterialUvAnimation_LastEnum,
             3,
             1,
             eMaterialAnimationAxis_X,
             {1, 1},
             {{0, 0, 0}, {0, 0, 0}}},
        };
        for (const cCase& c : vCases)
        {
            SCOPED_TRACE(c.mpName);
            // A new material for every case, because the animation time accumulates and would
            // carry over into the next one.
            std::unique_ptr<cMaterial> pMat = MakeMaterial(nullptr);
            pMat->AddUvAnimation(c.mType, c.mfSpeed, c.mfAmp, c.mAxis);
            EXPECT_TRUE(pMat->HasUvAnimation());
            for (size_t i = 0; i < c.mvSteps.size(); ++i)
            {
                pMat->UpdateBeforeRendering(c.mvSteps[i]);
                cVector3f vT = pMat->GetUvMatrix().GetTranslation();
                EXPECT_THAT(vT, IsNear(c.mvExpected[i], 1e-5f)) << "update " << i;
            }
        }
    }

    TEST_F(MaterialTest, UvAnimationsComposeInListOrder)
    {
        // The current matrix stays on the left: translate-then-rotate keeps the offset on x,
        // the other order would turn it onto y.
        std::unique_ptr<cMaterial> pMat = MakeMaterial(nullptr);
        pMat->AddUvAnimation(eMaterialUvAnimation_Translate, 1, 0, eMaterialAnimationAxis_X);
        pMat->AddUvAnimation(eMaterialUvAnimation_Rotate, 1.5707963f, 0, eMaterialAnimationAxis_Z);
        // Two updates are needed: the first runs at time 0 and yields no movement, the second runs
        // at time 1 and yields an offset of 1 and a quarter turn.
        pMat->UpdateAnimations(1);
        pMat->UpdateAnimations(1);

        cMatrixf mtxExpected = cMath::MatrixMul(
            cMath::MatrixTranslate(cVector3f(1, 0, 0)),
            cMath::MatrixRotate(cVector3f(0, 0, 1.5707963f), eEulerRotationOrder_XYZ));
        EXPECT_THAT(pMat->GetUvMatrix(), IsNear(mtxExpected, 1e-5f));
        // Checks one element directly, as the expected matrix comes from the same math helpers.
        // For a quarter turn about z this element is sin(90 degrees) = 1, so a turn in the other
        // direction would give -1.
        EXPECT_NEAR(pMat->GetUvMatrix().m[1][0], 1.0f, 1e-5f) << "a rotation about z";
    }

    TEST_F(MaterialTest, ClearingAnimationsResetsTheMatrixButKeepsTheTime)
    {
        std::unique_ptr<cMaterial> pMat = MakeMaterial(nullptr);
        pMat->UpdateBeforeRendering(5);
        EXPECT_EQ(pMat->GetAnimTime(), 0.0f) << "without animations nothing runs";

        pMat->AddUvAnimation(eMaterialUvAnimation_Translate, 1, 0, eMaterialAnimationAxis_X);
        // This update uses time 0 and the next one time 2, which gives the offset of 2; the clock
        // then stands at 3.
        pMat->UpdateBeforeRendering(2);
        pMat->UpdateBeforeRendering(1);
        EXPECT_NEAR(pMat->GetUvMatrix().GetTranslation().x, 2.0f, 1e-6f);

        pMat->ClearUvAnimations();
        EXPECT_FALSE(pMat->HasUvAnimation());
        EXPECT_EQ(pMat->GetUvAnimationNum(), 0);
        EXPECT_EQ(pMat->GetUvMatrix(), cMatrixf::Identity);
        EXPECT_EQ(pMat->GetAnimTime(), 3.0f);

        // The new animation starts from the kept time of 3, so its very first update already moves
        // y by 3. Had clearing reset the clock, the result would be 0.
        pMat->AddUvAnimation(eMaterialUvAnimation_Translate, 1, 0, eMaterialAnimationAxis_Y);
        pMat->UpdateBeforeRendering(1);
        EXPECT_NEAR(pMat->GetUvMatrix().GetTranslation().y, 3.0f, 1e-6f);
        ASSERT_NE(pMat->GetUvAnimation(0), nullptr);
        EXPECT_EQ(pMat->GetUvAnimation(0)->mAxis, eMaterialAnimationAxis_Y);
        EXPECT_EQ(pMat->GetUvAnimation(1), nullptr);
    }

    //------------------------------------------------------------------
    // Compile and the programs it holds

    TEST_F(MaterialTest, CompileTakesProgramsUnitsAndFlagsFromTheType)
    {
        cCountingType type;
        std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
        // Kinds 0 and 2 are set and kind 1 is left empty, so the unit checks below also show that
        // a gap stays a gap and later textures do not move up.
        pMat->SetTexture(eMaterialTexture_Diffuse, FakeTexture(0));
        pMat->SetTexture(eMaterialTexture_Specular, FakeTexture(2));
        pMat->AddUvAnimation(eMaterialUvAnimation_Sin, 1, 1, eMaterialAnimationAxis_X);
        pMat->SetHasRefraction(true);
        // Set before compiling on a mode the type does not touch, so it can read false afterwards
        // only if Compile cleared it.
        pMat->SetHasMaterialSpecifics(eMaterialRenderMode_Illumination, true);

        pMat->Compile();

        for (int m = 0; m < eMaterialRenderMode_LastEnum; ++m)
        {
            eMaterialRenderMode mode = static_cast<eMaterialRenderMode>(m);
            if (mode == eMaterialRenderMode_Reserved)
            {
                EXPECT_EQ(pMat->GetProgram(0, mode), nullptr);
                continue;
            }
            ASSERT_NE(pMat->GetProgram(0, mode), nullptr) << m;
            ASSERT_NE(pMat->GetProgram(1, mode), nullptr) << m;
            // The two variants must not share a program; otherwise the user counts checked next
            // would be 2.
            EXPECT_NE(pMat->GetProgram(0, mode), pMat->GetProgram(1, mode)) << m;
            EXPECT_EQ(type.UsersOf(pMat->GetProgram(0, mode)), 1) << m;
            EXPECT_EQ(type.UsersOf(pMat->GetProgram(1, mode)), 1) << m;
        }
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, 0), FakeTexture(0));
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, 1), nullptr);
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, 2), FakeTexture(2));
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Z, 0), nullptr);

        EXPECT_TRUE(type.mbUnitsReadyAtSpecifics) << "CompileMaterialSpecifics comes last";
        EXPECT_EQ(type.Trace().back(), "specifics");
        EXPECT_TRUE(pMat->GetHasMaterialSpecifics(eMaterialRenderMode_Diffuse));
        EXPECT_FALSE(pMat->GetHasMaterialSpecifics(eMaterialRenderMode_Illumination))
            << "the per-pass flags start cleared";
        EXPECT_TRUE(pMat->GetHasObjectSpecifics(eMaterialRenderMode_Z));
        EXPECT_TRUE(pMat->GetHasRefraction()) << "other type-written flags are kept";
    }

    TEST_F(MaterialTest, RecompilingKeepsUnchangedProgramsAliveAndSwapsChangedOnes)
    {
        cCountingType type;
        std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
        pMat->Compile();
        iGpuProgram* pFirst = pMat->GetProgram(0, eMaterialRenderMode_Diffuse);
        // Saved now because the program may be deleted by a later compile, after which its serial
        // can no longer be read from it.
        const int lFirst = static_cast<cFakeProgram*>(pFirst)->mlSerial;

        // Same combination: fetched before it is given back, so it never drops to zero users.
        pMat->Compile();
        EXPECT_EQ(pMat->GetProgram(0, eMaterialRenderMode_Diffuse), pFirst);
        EXPECT_TRUE(cFakeProgram::IsLive(pFirst, lFirst));
        EXPECT_EQ(type.UsersOf(pFirst), 1);
        EXPECT_EQ(type.TotalUsers(), 2 * (eMaterialRenderMode_LastEnum - 1));

        // A new texture is a new combination: the old program loses its last users.
        pMat->SetTexture(eMaterialTexture_NMap, FakeTexture(1));
        pMat->Compile();
        iGpuProgram* pSecond = pMat->GetProgram(0, eMaterialRenderMode_Diffuse);
        // Asks by serial alone, since pFirst is dangling at this point.
        EXPECT_EQ(gLivePrograms.count(lFirst), 0u);
        // Serials are compared instead of pointers: the allocator may place the new program at the
        // old address, and a pointer comparison would then fail for no reason.
        EXPECT_NE(static_cast<cFakeProgram*>(pSecond)->mlSerial, lFirst);
        EXPECT_EQ(type.UsersOf(pSecond), 1);
        EXPECT_EQ(type.TotalUsers(), 2 * (eMaterialRenderMode_LastEnum - 1));
        EXPECT_EQ(type.mlUnknownReleases, 0);
    }

    TEST_F(MaterialTest, DestructionHandsProgramsBackUnlessTheTypesAreGone)
    {
        {
            cCountingType type;
            std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
            pMat->Compile();
            // Drops the entries from compiling, so that what follows was written by the
            // destruction alone and front() is its first step.
            type.Trace().clear();
            pMat.reset();
            EXPECT_EQ(type.TotalUsers(), 0);
            // One entry for each of the two variants of mode 2.
            EXPECT_EQ(CountOf(type.Trace(), "destroy 2"), 2);
            EXPECT_EQ(type.Trace().front(), "vars deleted") << "the record goes first";
            EXPECT_TRUE(type.GetMaterials().empty());
        }
        {
            cCountingType type;
            std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
            pMat->Compile();
            type.Trace().clear();
            // The programs stay in the type's cache this time and are freed by its destructor at
            // the end of the block.
            cMaterial::mbDestroyTypeSpecifics = false;
            pMat.reset();
            EXPECT_EQ(type.Trace(), std::vector<std::string>{"vars deleted"})
                << "no call into the type";
        }
    }

    TEST_F(MaterialTest, MaterialOutlivingItsTypeForgetsTheTypesPrograms)
    {
        std::unique_ptr<cCountingType> pType = std::make_unique<cCountingType>();
        std::unique_ptr<cMaterial> pMat = MakeMaterial(pType.get());
        pMat->Compile();
        ASSERT_NE(pMat->GetProgram(0, eMaterialRenderMode_Z), nullptr);

        // Deletes the type while the material still holds its programs. The material must drop its
        // type, programs and units at this moment, as all of those pointers would otherwise
        // dangle.
        pType.reset();
        EXPECT_EQ(pMat->GetType(), nullptr);
        EXPECT_EQ(pMat->GetProgram(0, eMaterialRenderMode_Z), nullptr);
        EXPECT_EQ(pMat->GetTextureInUnit(eMaterialRenderMode_Diffuse, 0), nullptr);
        // The set is global, so this also depends on earlier tests having freed all of their
        // programs.
        EXPECT_TRUE(gLivePrograms.empty());
        pMat.reset(); // must not reach the deleted type
    }

    TEST_F(MaterialTest, ReloadGivesCompiledMaterialsFreshPrograms)
    {
        cCountingType type;
        std::unique_ptr<cMaterial> pCompiled = MakeMaterial(&type);
        std::unique_ptr<cMaterial> pUncompiled = MakeMaterial(&type);
        pCompiled->Compile();
        // Changed by hand so that the flag is true again at the end only if Reload really compiled
        // the material.
        pCompiled->SetHasObjectSpecifics(eMaterialRenderMode_Z, false);
        type.Trace().clear();
        // Programs made from here on have a higher serial, which separates new ones from old ones
        // even when an address is reused.
        const int lSerialBeforeReload = glNextSerial;

        type.Reload();

        // Every program was handed back before the data went, and DestroyData strictly
        // precedes LoadData.
        auto itDestroy = std::find(type.Trace().begin(), type.Trace().end(), "DestroyData held=0");
        auto itLoad = std::find(type.Trace().begin(), type.Trace().end(), "LoadData");
        ASSERT_NE(itDestroy, type.Trace().end());
        ASSERT_NE(itLoad, type.Trace().end());
        EXPECT_LT(itDestroy, itLoad);
        // Counts only the part of the trace before DestroyData; both variants of mode 0 must have
        // been returned by then.
        EXPECT_EQ(std::count(type.Trace().begin(), itDestroy, "destroy 0"), 2);

        for (int m = 0; m < eMaterialRenderMode_LastEnum; ++m)
        {
            iGpuProgram* pProgram = pCompiled->GetProgram(0, static_cast<eMaterialRenderMode>(m));
            if (m == eMaterialRenderMode_Reserved)
                continue;
            ASSERT_NE(pProgram, nullptr) << m;
            EXPECT_GT(static_cast<cFakeProgram*>(pProgram)->mlSerial, lSerialBeforeReload)
                << "a program of the new data: " << m;
            EXPECT_EQ(type.UsersOf(pProgram), 1) << m;
        }
        EXPECT_TRUE(pCompiled->GetHasObjectSpecifics(eMaterialRenderMode_Z)) << "compiled again";
        EXPECT_EQ(pUncompiled->GetProgram(0, eMaterialRenderMode_Z), nullptr)
            << "a material never compiled stays so";
        EXPECT_EQ(type.TotalUsers(), 2 * (eMaterialRenderMode_LastEnum - 1));
        EXPECT_EQ(type.mlUnknownReleases, 0);
    }

    TEST_F(MaterialTest, ChangingTheTypeReturnsProgramsToTheOldTypeAndRenewsTheRecord)
    {
        // Both types are declared before the material, so they are destroyed after it and can
        // still take its programs back.
        cCountingType typeA;
        cCountingType typeB;
        std::unique_ptr<cMaterial> pMat = MakeMaterial(&typeA);
        iMaterialVars* pVarsA = pMat->GetVars();
        ASSERT_NE(pVarsA, nullptr);

        pMat->SetType(&typeA);
        EXPECT_EQ(pMat->GetVars(), pVarsA) << "the same type again does nothing";

        pMat->Compile();
        typeA.Trace().clear();
        pMat->SetType(&typeB);
        EXPECT_EQ(typeA.TotalUsers(), 0) << "the old type got its programs back";
        // Here the record goes last, after the programs were returned, whereas on destruction of
        // the material it goes first.
        EXPECT_EQ(typeA.Trace().back(), "vars deleted");
        // Programs sent to the new type by mistake would be unknown to its cache and be counted
        // here.
        EXPECT_EQ(typeB.mlUnknownReleases, 0);
        EXPECT_EQ(pMat->GetProgram(0, eMaterialRenderMode_Z), nullptr);
        // Checked only for presence: the new record may get the address of the deleted one, so
        // comparing it with pVarsA would prove nothing.
        EXPECT_NE(pMat->GetVars(), nullptr);
        EXPECT_TRUE(typeA.GetMaterials().empty());
        EXPECT_EQ(typeB.GetMaterials().count(pMat.get()), 1u);

        pMat->SetType(nullptr);
        EXPECT_EQ(pMat->GetVars(), nullptr);
        EXPECT_TRUE(typeB.GetMaterials().empty());
    }

    TEST_F(MaterialTest, VariablesGoThroughTheType)
    {
        cCountingType type;
        std::unique_ptr<cMaterial> pMat = MakeMaterial(&type);
        cResourceVarsObject vars;
        vars.AddVarFloat("Scale", 4);
        pMat->LoadVariablesFromVarsObject(&vars);
        EXPECT_EQ(static_cast<cFakeVars*>(pMat->GetVars())->mfScale, 4.0f);

        // The caller owns the returned object, hence the unique_ptr.
        std::unique_ptr<cResourceVarsObject> pOut(pMat->GetVarsObject());
        ASSERT_NE(pOut, nullptr);
        // The fallback is 0, so a missing variable cannot pass for the stored 4.
        EXPECT_EQ(pOut->GetVarFloat("Scale", 0), 4.0f);

        std::unique_ptr<cMaterial> pUntyped = MakeMaterial(nullptr);
        pUntyped->LoadVariablesFromVarsObject(&vars);
        // Without a type there is still an object to return and to free; it merely holds no
        // variables.
        std::unique_ptr<cResourceVarsObject> pEmpty(pUntyped->GetVarsObject());
        EXPECT_TRUE(pEmpty->GetVarMap().empty());
    }

    //------------------------------------------------------------------
    // Material type base

    TEST_F(MaterialTest, UserVariablesStoreTheirDefaultsAsShortText)
    {
        cCountingType type;
        type.AddVarFloat("Quarter", 0.25f, "a float");
        type.AddVarFloat("Two", 2.0f);
        type.AddVarFloat("Tenth", 0.1f);
        type.AddVarInt("Count", 42);
        type.AddVarBool("On", true);
        type.AddVarBool("Off", false);
        type.AddVarVec2("V2", cVector2f(1.5f, -2));
        type.AddVarVec3("V3", cVector3f(0, 0.5f, 3));
        type.AddVarColor("Col", cColor(1, 0.5f, 0, 1));
        type.AddVarString("Text", "hello world");
        type.AddVarEnum("Mode", "b", tStringVec{"a", "b"}, "pick one");

        struct cCase
        {
            const char* mpName;
            eVariableType mType;
            const char* mpValue;
        };
        // Rows follow the order of the Add calls, because the loop also looks variables up by
        // index. Values that a float holds exactly print short, such as 0.25 and 2. The float
        // nearest to 0.1 is slightly larger, and its text keeps 20 decimals, so the stored value
        // is not rounded to "0.1".
        const cCase vCases[] = {
            {"Quarter", eVariableType_Float, "0.25"},
            {"Two", eVariableType_Float, "2"},
            {"Tenth", eVariableType_Float, "0.10000000149011611938"},
            {"Count", eVariableType_Int, "42"},
            {"On", eVariableType_Bool, "true"},
            {"Off", eVariableType_Bool, "false"},
            {"V2", eVariableType_Vec2, "1.5 -2"},
            {"V3", eVariableType_Vec3, "0 0.5 3"},
            {"Col", eVariableType_Color, "1 0.5 0 1"},
            {"Text", eVariableType_String, "hello world"},
            {"Mode", eVariableType_Enum, "b"},
        };
        // Must hold before the loop, which uses the table's index on the type's list; a variable
        // added above needs a row here.
        ASSERT_EQ(type.GetUserVariableNum(), static_cast<int>(std::size(vCases)));
        for (size_t i = 0; i < std::size(vCases); ++i)
        {
            const cCase& c = vCases[i];
            SCOPED_TRACE(c.mpName);
            cMaterialUserVariable* pVar = type.GetUserVariable(c.mpName);
            ASSERT_NE(pVar, nullptr);
            EXPECT_EQ(pVar, type.GetUserVariable(static_cast<int>(i))) << "kept in order";
            EXPECT_EQ(pVar->mType, c.mType);
            EXPECT_EQ(pVar->msValue, c.mpValue);
        }
        EXPECT_EQ(type.GetUserVariable("Quarter")->msDescription, "a float");
        EXPECT_EQ(type.GetUserVariable("Mode")->mvEnumValues, (tStringVec{"a", "b"}));
        EXPECT_EQ(type.GetUserVariable("Mode")->msDescription, "pick one");
        EXPECT_TRUE(type.GetUserVariable("Text")->mvEnumValues.empty());

        EXPECT_EQ(type.GetUserVariable("quarter"), nullptr) << "names are case-sensitive";
        EXPECT_EQ(type.GetUserVariable(-1), nullptr);
        // The count itself is the first index past the end.
        EXPECT_EQ(type.GetUserVariable(type.GetUserVariableNum()), nullptr);
    }

    TEST_F(MaterialTest, TypeWithoutModulesHasNoCombinationManager)
    {
        std::unique_ptr<cCountingType> pType = std::make_unique<cCountingType>();
        EXPECT_EQ(pType->GetProgramManager(), nullptr);
        EXPECT_EQ(pType->GetName(), "counting");
        EXPECT_FALSE(pType->IsTranslucent());
        EXPECT_FALSE(pType->IsDecal());
        for (int m = 0; m < eMaterialRenderMode_LastEnum; ++m)
            EXPECT_FALSE(pType->HasTypeSpecifics(static_cast<eMaterialRenderMode>(m)));
        EXPECT_FALSE(pType->HasTypeSpecifics(eMaterialRenderMode_LastEnum));
        EXPECT_TRUE(pType->GetUsedTextures().empty());
        // Destroyed explicitly as the last step, so that tearing down a type with neither modules
        // nor a program manager is part of the test.
        pType.reset();
    }
} // namespace
