// Ropes through a quick save and a quick load: the rope of a rope area, swinging, is made again
// with its particles where they were and still moving; a rope tied to a crate is tied to the
// same crate at the same point when made from its record. Rope records from someone else with short
// particle lists, numbers no rope is built from or names that are no names are cut down or refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "AreaRoom.h"
#include "SaveModuleSteps.h"
#include "map/Rope.h"
#include "map/RopeSaveData.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsRope.h"
#include "physics/VerletParticle.h"
#include "save/SaveGameCheck.h"
#include "save/SaveGameData.h"
#include "scene/RopeEntity.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Looked up by name on each call instead of being kept, so a step that runs after a quick load
    // gets the rope the map has now. Null when the area is missing or is no cKazRope, because
    // dynamic_cast gives null for both.
    iPhysicsRope* Rope()
    {
        auto* pRope = dynamic_cast<cKazRope*>(AreaByName(cSaveRoom::Map(), "RopeArea"));
        return pRope ? pRope->GetRope() : nullptr;
    }

    // The crate's first body. Null stands both for a missing crate and for one without bodies, so
    // callers need a single check.
    iPhysicsBody* Crate()
    {
        iKazEntity* pCrate = AreaByName(cSaveRoom::Map(), "liquid_crate");
        return pCrate && pCrate->GetBodyNum() > 0 ? pCrate->GetBody(0) : nullptr;
    }

    // Counted by walking the world's iterator. The tests compare the count before and after a
    // restore, so ropes left over from earlier checks do no harm.
    int RopeCount(cKazMap* apMap)
    {
        int lCount = 0;
        for (cRopeEntityIterator it = apMap->GetWorld()->GetRopeEntityIterator(); it.HasNext();
             it.Next())
            ++lCount;
        return lCount;
    }

    // The two positions that make up a Verlet particle's whole motion: it has no velocity of its
    // own, the step from mvPrev to mvPos is the velocity.
    struct cParticleState
    {
        cVector3f mvPos;
        cVector3f mvPrev;
    };

    // Copies the values in list order. The copies stay good when the rope they came from is
    // destroyed, and index i means the same particle in two readings of one chain.
    std::vector<cParticleState> Particles(iPhysicsRope* apRope)
    {
        std::vector<cParticleState> vStates;
        for (cVerletParticle* pParticle : apRope->GetParticleList())
            vStates.push_back({pParticle->GetPosition(), pParticle->GetPrevPosition()});
        return vStates;
    }

    // From the first frame of the booted game: the area fixture map with its rope swinging
    // sideways, or with its end tied to a crate.
    bool EnterAtTheRope(bool abTieCrate)
    {
        // Without the fixture map there is nothing to look up, so this comes before Rope() and
        // Crate().
        if (EnterAreaFixture() == nullptr)
            return false;
        PlaceInLane(eAreaLane_Rope, 2);
        iPhysicsRope* pRope = Rope();
        iPhysicsBody* pCrate = Crate();
        if (pRope == nullptr || pCrate == nullptr)
            return false;
        if (!abTieCrate)
        {
            // A previous position 0.03 behind in z makes each particle move by about 0.03 towards
            // +z in the next step. Particles with no inverse mass are the fixed ones and are left
            // alone, or the rope's held end would be given a motion too.
            for (cVerletParticle* pParticle : pRope->GetParticleList())
                if (pParticle->GetInvMass() > 0)
                    pParticle->SetPrevPosition(pParticle->GetPosition() - cVector3f(0, 0, 0.03f));
            return true;
        }
        cMatrixf mtxCrate = cMatrixf::Identity;
        // Placed before the tie is made, and without rotation: with the crate 0.3 under the end
        // particle, the rope's end is at (0, 0.3, 0) in the crate's own space.
        mtxCrate.SetTranslation(pRope->GetEndParticle()->GetPosition() - cVector3f(0, 0.3f, 0));
        pCrate->SetMatrix(mtxCrate);
        pRope->SetAttachedEndBody(pCrate);
        return true;
    }

    // Booted and run for the first frames only: the tests then work on the map directly.
    ::testing::AssertionResult BootWithTheCrateTied(cSaveRoom& aGame)
    {
        ::testing::AssertionResult booted = aGame.Boot();
        if (!booted)
            return booted;
        bool bEntered = false;
        // The set-up runs in the call numbered 1 and the callback asks to stop from 2 on. Its
        // return value only says whether to go on, so the outcome of the set-up is carried out in
        // bEntered.
        aGame.mGame.Run(3,
                        [&](int alFrame)
                        {
                            if (alFrame == 1)
                                bEntered = EnterAtTheRope(true);
                            return alFrame < 2;
                        });
        if (!bEntered)
            return ::testing::AssertionFailure() << "no rope and crate in the area map";
        return ::testing::AssertionSuccess();
    }
} // namespace

TEST(SaveRope, ASwingingRopeComesBackWithItsParticlesStillMoving)
{
    cSaveRoom game;
    ASSERT_TRUE(game.Boot()) << game.mGame.LogText();

    std::vector<cParticleState> vSaved;
    float fLength = 0;
    bool bEntered = false;
    // The steps only run inside RunSaveSteps further down. They hold references to the locals
    // above, which therefore have to be declared in this scope and outlive the run.
    tSaveSteps vSteps = {WaitFrames(1), Do([&]() { bEntered = EnterAtTheRope(false); }),
                         WaitFrames(30),
                         Do(
                             [&]()
                             {
                                 // Read right before the save key is pressed, so that little
                                 // swinging lies between this reading and what the save holds.
                                 vSaved = Particles(Rope());
                                 fLength = Rope()->GetTotalLength();
                             })};
    PressKey(vSteps, eKey_F4);
    vSteps.push_back(WaitFrames(3));
    vSteps.push_back(Do(
        [&]()
        {
            EXPECT_EQ(game.Saves().size(), 1u);
            // Everything the rope's record keeps is moved well away before the load.
            Rope()->SetTotalLength(fLength * 0.5f);
            // A shift of 3 is thirty times the 0.1 allowed in the comparison, so a load that left
            // the particles where they are cannot pass.
            for (cVerletParticle* pParticle : Rope()->GetParticleList())
                pParticle->SetPosition(pParticle->GetPosition() + cVector3f(3, 0, 0), true);
        }));
    vSteps.push_back(WaitFrames(5));
    PressKey(vSteps, eKey_F5);
    vSteps.push_back(UntilLoaded(game));
    std::vector<cParticleState> vLoaded;
    // If the load brought no rope, vLoaded stays empty and the assertions below report it, where
    // reading through a null rope would crash the run.
    vSteps.push_back(Do([&]() { vLoaded = Rope() ? Particles(Rope()) : vLoaded; }));
    ASSERT_TRUE(RunSaveSteps(game, vSteps)) << game.mGame.LogText();
    ASSERT_TRUE(bEntered);

    const std::string sLog = game.mGame.LogText();
    EXPECT_EQ(sLog.find("Cannot find rope"), std::string::npos) << sLog;
    ASSERT_NE(Rope(), nullptr) << sLog;
    EXPECT_NEAR(Rope()->GetTotalLength(), fLength, 1e-4f);
    // Keeps the loop below from passing on an empty list. Together with the next check it also
    // makes vLoaded.back() valid.
    ASSERT_GT(vSaved.size(), 2u);
    ASSERT_EQ(vLoaded.size(), vSaved.size());
    // A frame or two of a slow swing at most lies between the two readings.
    for (size_t i = 0; i < vSaved.size(); ++i)
    {
        EXPECT_LT((vLoaded[i].mvPos - vSaved[i].mvPos).Length(), 0.1f) << "particle " << i;
        EXPECT_LT((vLoaded[i].mvPrev - vSaved[i].mvPrev).Length(), 0.1f) << "particle " << i;
    }
    // Still swinging: the velocities came back with the previous positions.
    EXPECT_GT((vLoaded.back().mvPos - vLoaded.back().mvPrev).Length(), 1e-4f);
    // This rope was never tied to the crate, so the load must not tie it either.
    EXPECT_EQ(Rope()->GetAttachedEndBody(), nullptr);
}

// Rope ends are tied again through the map's look-up of a body by its entity's and its own
// ID: a pair naming nothing here finds nothing and says so; a free end's pair is quiet.
TEST(SaveRope, TheMapFindsABodyByItsEntityAndBodyIds)
{
    cSaveRoom game;
    ASSERT_TRUE(BootWithTheCrateTied(game)) << game.mGame.LogText();
    cKazMap* pMap = cSaveRoom::Map();
    // The IDs are read from the running map, so the table does not depend on the numbers in the
    // map file.
    const int lCrate = AreaByName(pMap, "liquid_crate")->GetID();
    const int lBody = Crate()->GetUniqueID();
    const int lRopeArea = AreaByName(pMap, "RopeArea")->GetID();

    // One look-up and what it should give. Found and logged are separate because a miss has two
    // forms: a pair without an entity is quiet, while a pair that names an entity but leads to no
    // body is logged.
    struct cCase
    {
        const char* msWhat;
        cKazIdPair mPair;
        eKazEntityType mType;
        bool mbFound;
        bool mbLogged;
    };
    // Each failing row spoils one part of a pair that works: the entity, the body or the type
    // asked for. The two rows with entity -1 must stay quiet, even the one whose body ID is real.
    const cCase vCases[] = {
        {"the crate's body, any type", cKazIdPair(lCrate, lBody), eKazEntityType_LastEnum, true,
         false},
        {"the crate's body as a prop", cKazIdPair(lCrate, lBody), eKazEntityType_Prop, true, false},
        {"a free end", cKazIdPair(-1, -1), eKazEntityType_Prop, false, false},
        {"a body of no entity", cKazIdPair(-1, lBody), eKazEntityType_LastEnum, false, false},
        {"a body the crate lacks", cKazIdPair(lCrate, lBody + 100000), eKazEntityType_Prop, false,
         true},
        {"an entity not in the map", cKazIdPair(1 << 30, lBody), eKazEntityType_LastEnum, false,
         true},
        {"the crate asked for as an area", cKazIdPair(lCrate, lBody), eKazEntityType_Area, false,
         true},
        {"the rope area, which has no such body", cKazIdPair(lRopeArea, lBody),
         eKazEntityType_LastEnum, false, true},
    };
    for (const cCase& c : vCases)
    {
        SCOPED_TRACE(c.msWhat);
        // The log keeps growing through the loop, so each case is judged by how many lines it adds
        // and not by the total.
        const int lLogged = CountOf(game.mGame.LogText(), "No body ");
        iPhysicsBody* pFound = pMap->GetBodyFromEntityBodyIdPair(c.mPair, c.mType);
        EXPECT_EQ(pFound, c.mbFound ? Crate() : nullptr);
        // The body comes first and its entity second. For the entity that is not in the map the
        // line ends in "of entity 1073741824", which is 1 << 30.
        const std::string sLine = "No body " + std::to_string(c.mPair.mlChildId) + " of entity " +
                                  std::to_string(c.mPair.mlParentId);
        EXPECT_EQ(CountOf(game.mGame.LogText(), "No body ") - lLogged, c.mbLogged ? 1 : 0);
        if (c.mbLogged)
        {
            EXPECT_NE(game.mGame.LogText().find(sLine), std::string::npos) << sLine;
        }
    }
}

// Everything here starts from a record of the one tied rope, which is rebuilt, shortened,
// lengthened and then spoiled one value at a time. The ropes made on the way are not destroyed, so
// later checks compare counts and never expect a fixed number of ropes.
TEST(SaveRope, ShortLongAndHostileRopeRecordsAreCutDownOrRefused)
{
    cSaveRoom game;
    ASSERT_TRUE(BootWithTheCrateTied(game)) << game.mGame.LogText();
    cKazMap* pMap = cSaveRoom::Map();
    auto* pArea = dynamic_cast<cKazRope*>(AreaByName(pMap, "RopeArea"));
    ASSERT_NE(pArea, nullptr);

    cEngineRope_SaveData live;
    live.FromRope(pArea->GetRopeGfx(), pMap);
    // More than three particles make sure that a list cut to two really is short, and that index
    // 1, which a later case writes to, exists.
    ASSERT_GT(live.mvParticles.mvVector.size(), 3u);
    EXPECT_EQ(live.mEndBody.mlParentId, AreaByName(pMap, "liquid_crate")->GetID());
    // A free end is recorded as the pair -1, -1, the form the map's look-up passes over without a
    // log line.
    EXPECT_EQ(live.mStartBody.mlParentId, -1);
    EXPECT_EQ(live.mStartBody.mlChildId, -1);
    EXPECT_EQ(live.mEndBody.mlChildId, Crate()->GetUniqueID());

    // Made again, the end hangs on the same crate at the saved point, the start stays free.
    cRopeEntity* pAgain = live.CreateRope(pMap);
    // Restoring takes two calls in this order: CreateRope builds the chain from the record's
    // numbers, then ToRope writes the saved state into it. ToRope needs the built rope, hence the
    // stop on null.
    ASSERT_NE(pAgain, nullptr);
    live.ToRope(pAgain, pMap);
    EXPECT_EQ(pAgain->GetRope()->GetAttachedEndBody(), Crate());
    EXPECT_EQ(pAgain->GetRope()->GetAttachedStartBody(), nullptr);
    // The saved point is in the crate's space. Taken through the crate's matrix it gives the place
    // in the world where the end particle has to be.
    const cVector3f vTiedAt = cMath::MatrixMul(Crate()->GetLocalMatrix(), live.mvEndBodyLocalPos);
    EXPECT_LT((pAgain->GetRope()->GetEndParticle()->GetPosition() - vTiedAt).Length(), 1e-4f);
    EXPECT_EQ(pAgain->GetName(), "RopeArea");
    EXPECT_EQ(pAgain->GetUniqueID(), live.mlUniqueGfxID);
    EXPECT_EQ(pAgain->GetRope()->GetUniqueID(), live.mlUniquePhysicsID);

    // Two records for the whole chain: those two are put back, the rest stay as built.
    for (size_t lKeep : {size_t(2), size_t(0)})
    {
        cEngineRope_SaveData shortRope;
        shortRope.FromRope(pArea->GetRopeGfx(), pMap);
        shortRope.mvParticles.mvVector.resize(lKeep);
        // A position far from the room marks the particles that were filled from the record, so
        // they can be told from those left as built.
        for (cEngineVerletParticle_SaveData& particle : shortRope.mvParticles.mvVector)
            particle.mvPosition = cVector3f(100, 100, 100);
        // Called for its effect alone: the text read after ToRope then holds this round's lines
        // and not those of the round before.
        game.NewLog();
        cRopeEntity* pMade = shortRope.CreateRope(pMap);
        ASSERT_NE(pMade, nullptr);
        shortRope.ToRope(pMade, pMap);
        const tVerletParticleList& lstMade = pMade->GetRope()->GetParticleList();
        // The chain's length follows from the rope's numbers and not from how many particle
        // records there are.
        EXPECT_EQ(lstMade.size(), live.mvParticles.mvVector.size());
        // Counts along the chain. With two records, particles 0 and 1 must be at the mark and the
        // others must not; with none, no particle may be there. The exact comparison works because
        // the value is copied without arithmetic.
        size_t lIndex = 0;
        for (cVerletParticle* pParticle : lstMade)
            EXPECT_EQ(pParticle->GetPosition() == cVector3f(100, 100, 100), lIndex++ < lKeep);
        const std::string sLog = game.NewLog();
        EXPECT_NE(sLog.find("has " + std::to_string(lKeep) + " particles for a chain of"),
                  std::string::npos)
            << sLog;
    }

    // More records than particles: the extra ones are not read.
    cEngineRope_SaveData longRope;
    longRope.FromRope(pArea->GetRopeGfx(), pMap);
    // The 50 added records hold default values. Reading them would need 50 particles that the
    // chain does not have.
    longRope.mvParticles.mvVector.resize(longRope.mvParticles.mvVector.size() + 50);
    cRopeEntity* pLong = longRope.CreateRope(pMap);
    ASSERT_NE(pLong, nullptr);
    longRope.ToRope(pLong, pMap);
    EXPECT_EQ(pLong->GetRope()->GetParticleList().size(), live.mvParticles.mvVector.size());

    // A way to spoil one number of an otherwise good record, so that a refusal can only come from
    // that number. The lambdas capture nothing, which is what lets them convert to a plain
    // function pointer.
    struct cNumbers
    {
        const char* msWhat;
        void (*mpBreak)(cEngineRope_SaveData&);
    };
    // The cases cover values that are finite but ruinous as well as those that are not numbers.
    // With a segment length of 1e-6, a rope of length 3 would need three million segments.
    const cNumbers vNumbers[] = {
        {"endless particles", [](cEngineRope_SaveData& r) { r.mfSegmentLength = 1e-6f; }},
        {"negative length", [](cEngineRope_SaveData& r) { r.mfTotalLength = -1; }},
        {"not a number",
         [](cEngineRope_SaveData& r) { r.mfDamping = std::numeric_limits<float>::quiet_NaN(); }},
        {"endless end", [](cEngineRope_SaveData& r) { r.mvEndPos.x = INFINITY; }},
        {"particle not a number", [](cEngineRope_SaveData& r)
         { r.mvParticles.mvVector[1].mvPrevPosition.y = std::numeric_limits<float>::quiet_NaN(); }},
        {"no drawn segment", [](cEngineRope_SaveData& r) { r.mlMaxSegments = 0; }},
        {"too many drawn segments", [](cEngineRope_SaveData& r) { r.mlMaxSegments = 1 << 30; }},
        {"endless iterations", [](cEngineRope_SaveData& r) { r.mlMaxIterations = 1 << 30; }},
    };
    tString sReason;
    // The unspoiled record has to pass first, or the refusals below would prove nothing.
    EXPECT_TRUE(live.CheckNumbers(&sReason)) << sReason;
    const std::vector<tString> vFolders = {"test/game/areas/"};
    cKazSaveGame_SaveData goodSave;
    goodSave.msMapFolder = vFolders[0];
    goodSave.mMap.msFileName = vFolders[0] + "areas.map";
    goodSave.mMap.mlstRopes.mlstList.push_back(live);
    // The same goes for the save around it: folder and map name are accepted here, so a refusal in
    // the loop is down to the rope.
    EXPECT_TRUE(KazCheckSaveGame(&goodSave, vFolders, &sReason)) << sReason;
    for (const cNumbers& c : vNumbers)
    {
        cContainerList<cEngineRope_SaveData> lstRopes;
        lstRopes.mlstList.emplace_back();
        // Taken afresh from the area's rope in each round, so the damage of one case does not
        // carry over to the next.
        lstRopes.mlstList.back().FromRope(pArea->GetRopeGfx(), pMap);
        c.mpBreak(lstRopes.mlstList.back());
        EXPECT_FALSE(lstRopes.mlstList.back().CheckNumbers(&sReason)) << c.msWhat;

        // Refused before a reset when it comes in a save file, skipped when restored.
        cKazSaveGame_SaveData save;
        save.msMapFolder = vFolders[0];
        save.mMap.msFileName = vFolders[0] + "areas.map";
        save.mMap.mlstRopes.mlstList.push_back(lstRopes.mlstList.back());
        EXPECT_FALSE(KazCheckSaveGame(&save, vFolders, &sReason)) << c.msWhat;
        // The reason must name the rope, which shows that the check got as far as the rope list
        // and did not stop at something else in the save.
        EXPECT_NE(sReason.find("rope 'RopeArea'"), std::string::npos) << sReason;

        game.NewLog();
        // KazRestoreMapRopes is called although the record is known to be bad: it has to check for
        // itself and leave the world's ropes as they were.
        const int lRopesBefore = RopeCount(pMap);
        KazRestoreMapRopes(pMap, lstRopes);
        EXPECT_EQ(RopeCount(pMap), lRopesBefore) << c.msWhat;
        EXPECT_NE(game.NewLog().find("it is not made again"), std::string::npos) << c.msWhat;
    }

    struct cName
    {
        const char* msField;
        std::string msValue;
        bool mbOk;
    };
    // The second name would close a quoted script argument and start a call of its own. Among the
    // files, a path climbing out with ".." is refused for a sound, while an absolute path is
    // accepted for a material, as long as it has no semicolon or control character.
    const cName vNames[] = {
        {"msName", "RopeArea", true},
        {"msName", "Rope\"); Evil(\"", false},
        {"msPhysicsName", "rope one", false},
        {"msSound", "sounds/rope_creak.snt", true},
        {"msSound", "../../outside.snt", false},
        {"msMaterial", "/home/someone/game/materials/rope.mat", true},
        {"msMaterial", "/x/rope;evil.mat", false},
        {"msMaterial", std::string("rope\x01.mat"), false},
    };
    // The rope area's own record: its sound is a file inside the game too.
    cKazRope_SaveData area;
    // Only msSound changes between the two checks, so it alone decides between refusal and
    // acceptance.
    area.msName = "RopeArea";
    area.msSound = "../../outside.snt";
    EXPECT_FALSE(KazCheckSaveNames(&area, &sReason));
    EXPECT_NE(sReason.find("msSound"), std::string::npos) << sReason;
    area.msSound = "sounds/rope_creak.snt";
    EXPECT_TRUE(KazCheckSaveNames(&area, &sReason)) << sReason;

    for (const cName& c : vNames)
    {
        cEngineRope_SaveData rope;
        rope.msName = "RopeArea";
        rope.msPhysicsName = "RopeArea";
        // Any field name not matched by the first three falls through to msMaterial, so a row for
        // a new field needs its own branch here.
        tString* pField = std::string(c.msField) == "msName"          ? &rope.msName
                          : std::string(c.msField) == "msPhysicsName" ? &rope.msPhysicsName
                          : std::string(c.msField) == "msSound"       ? &rope.msSound
                                                                      : &rope.msMaterial;
        *pField = c.msValue;
        EXPECT_EQ(KazCheckSaveNames(&rope, &sReason), c.mbOk) << c.msField << " " << c.msValue;
        if (!c.mbOk)
        {
            EXPECT_NE(sReason.find(c.msField), std::string::npos) << sReason;
        }
    }
}

// Records with numbers and list lengths drawn from a seeded table of awkward values: each one is
// either refused before anything is built or makes a rope of bounded size with finite particles.
TEST(SaveRope, SeededSweepOfRopeRecordsBuildsNothingUnbounded)
{
    cSaveRoom game;
    ASSERT_TRUE(BootWithTheCrateTied(game)) << game.mGame.LogText();
    cKazMap* pMap = cSaveRoom::Map();
    auto* pArea = dynamic_cast<cKazRope*>(AreaByName(pMap, "RopeArea"));
    ASSERT_NE(pArea, nullptr);

    // 1e35 is finite and passes a plain isfinite test, but its square is beyond the float range of
    // about 3.4e38 and becomes infinite.
    const float vFloats[] = {0,    -1,    1e-7f, 0.25f,    3,
                             1e9f, 1e35f, -1e9f, INFINITY, std::numeric_limits<float>::quiet_NaN()};
    const int vInts[] = {0, -1, 1, 12, 2004, 5000, 1 << 30};
    // The fixed seed gives the same rounds on every run, so the round number in a failure is
    // enough to find it again. One more draw anywhere in the loop changes all the rounds after it.
    std::mt19937 rng(53);
    auto AnyFloat = [&]() { return vFloats[rng() % (sizeof(vFloats) / sizeof(vFloats[0]))]; };
    auto AnyInt = [&]() { return vInts[rng() % (sizeof(vInts) / sizeof(vInts[0]))]; };
    int lBuilt = 0;
    for (int lRound = 0; lRound < 150; ++lRound)
    {
        cContainerList<cEngineRope_SaveData> lstRopes;
        lstRopes.mlstList.emplace_back();
        cEngineRope_SaveData& rope = lstRopes.mlstList.back();
        rope.FromRope(pArea->GetRopeGfx(), pMap);
        float* vFields[] = {
            &rope.mfTotalLength,       &rope.mfSegmentLength, &rope.mfMinTotalLength,
            &rope.mfMaxTotalLength,    &rope.mfDamping,       &rope.mfParticleRadius,
            &rope.mfMotorWantedLength, &rope.mfAutoMoveSpeed, &rope.mvEndPos.y};
        // The three draws may hit the same field, so between one and three different fields are
        // overwritten.
        for (int i = 0; i < 3; ++i)
            *vFields[rng() % (sizeof(vFields) / sizeof(vFields[0]))] = AnyFloat();
        if (rng() % 2)
            rope.mlMaxSegments = AnyInt();
        if (rng() % 3 == 0)
            rope.mlMaxIterations = AnyInt();
        // From 0 to 39 records, which can be fewer or more than the chain has particles.
        rope.mvParticles.mvVector.resize(rng() % 40);
        // Lets the restore also meet a start body that is not in the map, such as one of entity 1
        // << 30.
        rope.mStartBody = cKazIdPair(AnyInt(), AnyInt());

        // FromRope copied the IDs of the area's own rope. With 9000 to 9149 instead, the look-up
        // below can only find the rope made in this round.
        rope.mlUniqueGfxID = rope.mlUniquePhysicsID = 9000 + lRound;
        const int lRopesBefore = RopeCount(pMap);
        tString sReason;
        // The verdict is taken first and the restore is called either way, so that the two can be
        // held against each other: refused must mean no new rope, accepted must mean one that can
        // be found.
        const bool bOk = rope.CheckNumbers(&sReason);
        KazRestoreMapRopes(pMap, lstRopes);
        cRopeEntity* pMade = pMap->GetWorld()->GetRopeEntityFromUniqueID(rope.mlUniqueGfxID);
        if (!bOk)
        {
            EXPECT_EQ(RopeCount(pMap), lRopesBefore) << lRound << ": " << sReason;
            continue;
        }
        ++lBuilt;
        ASSERT_NE(pMade, nullptr) << lRound;
        iPhysicsRope* pRope = pMade->GetRope();
        // The bound holds whatever lengths were drawn, and is what keeps an accepted record from
        // building an endless chain.
        EXPECT_LE(pRope->GetParticleList().size(), size_t(kKazRopeMaxSegments + 4)) << lRound;
        for (cVerletParticle* pParticle : pRope->GetParticleList())
            EXPECT_TRUE(std::isfinite(pParticle->GetPosition().x)) << lRound;
        // Cleared away so that ropes do not pile up over 150 rounds. The physics rope is destroyed
        // separately after its drawn entity, which is why pRope was read from pMade beforehand.
        pMap->GetWorld()->DestroyRopeEntity(pMade);
        pMap->GetPhysicsWorld()->DestroyRope(pRope);
    }
    // If each round had been refused, the checks on size and finite positions would never have
    // run.
    EXPECT_GT(lBuilt, 0);
}
