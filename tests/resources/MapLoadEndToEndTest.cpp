// The generated test map, loaded as the game loads a level: an entity loader built on the
// engine's entity file loader and area loaders registered by type, then a count and check of
// everything the world holds afterwards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MapTestModules.h"
#include "impl/XmlDocumentTiny.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsJointHinge.h"
#include "resources/EntFileManager.h"
#include "resources/EntityLoader_Object.h"
#include "resources/WorldLoaderVyrMap.h"
#include "scene/BillBoard.h"
#include "scene/FogArea.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SoundEntity.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Ends in a slash because file names are appended to it directly.
    const std::string kMaps = std::string(VYR_CONTENT_DIR) + "/test/maps/";

    // What one load handed to the hooks and left in the loader's results.
    struct cEntityResult
    {
        std::string msName;
        std::string msType;
        // Points into the entity file's parsed document and is not owned here. The crates'
        // pointers are compared later to show that they share one document.
        cXmlElement* mpRoot = nullptr;
        cMatrixf m_mtxTransform;
        std::vector<std::string> mvInstanceVars;
        std::vector<iPhysicsBody*> mvBodies;
        // Runs parallel to mvBodies: entry i is the local transform of body i.
        std::vector<cMatrixf> mvBodyLocals;
        std::vector<iPhysicsJoint*> mvJoints;
        std::vector<iLight*> mvLights;
        std::vector<cBillboard*> mvBillboards;
        cMeshEntity* mpEntity = nullptr;
        // Stays false when a load stops between BeforeLoad and AfterLoad.
        bool mbAfterLoad = false;
    };

    // Turns the two hooks of the object loader into one record per entity. BeforeLoad appends a
    // record with the input, and AfterLoad fills the same record from the loader's protected
    // members, which relies on one load ending before the next begins.
    class cTestObjectLoader : public cEntityLoader_Object
    {
    public:
        // The vector belongs to the fixture and must outlive the loader. It does, since TearDown
        // stops the modules before the fixture's members are destroyed.
        cTestObjectLoader(const std::string& asType, std::vector<cEntityResult>* apResults)
            : cEntityLoader_Object(asType), mpResults(apResults)
        {
        }

    protected:
        void BeforeLoad(cXmlElement* apRoot, const cMatrixf& a_mtxTransform, cWorld*,
                        cResourceVarsObject* apInstanceVars) override
        {
            // The record is added before anything is built, so a load that fails halfway still
            // counts in mvResults. It keeps an empty name and is therefore not found by
            // ResultsNamed.
            cEntityResult result;
            result.mpRoot = apRoot;
            result.m_mtxTransform = a_mtxTransform;
            result.mvInstanceVars = VarsOf(apInstanceVars);
            mpResults->push_back(result);
        }
        void AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) override
        {
            // The last record is the one BeforeLoad added for this same entity. Without that
            // earlier call the vector could be empty and back() would be undefined.
            cEntityResult& result = mpResults->back();
            result.mbAfterLoad = true;
            result.msName = mpEntity != nullptr ? mpEntity->GetName() : "";
            result.msType = msEntityType;
            // The lists are copied because one loader object serves every entity of its type, and
            // its members describe only the entity at hand.
            result.mvBodies = mvBodies;
            for (const cEntityBodyExtraData& data : mvBodyExtraData)
                result.mvBodyLocals.push_back(data.m_mtxLocalTransform);
            result.mvJoints = mvJoints;
            result.mvLights = mvLights;
            result.mvBillboards = mvBillboards;
            result.mpEntity = mpEntity;
        }

    private:
        std::vector<cEntityResult>* mpResults;
    };

    // The generated file, read on its own for the values the test checks against.
    std::unique_ptr<iXmlDocument> ReadDoc(const std::string& asPath)
    {
        auto pDoc = std::make_unique<cXmlDocumentTiny>("check");
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. The document is returned even when reading fails, with the failure recorded
        // against its path.
        EXPECT_TRUE(pDoc->CreateFromFile(cString::To16Char(asPath))) << asPath;
        return pDoc;
    }

    std::string EntityTypeOf(const std::string& asEnt)
    {
        // The type is read from the file itself, so the loaders are registered under whatever name
        // the generated file carries. A file without the element gives an empty type.
        auto pDoc = ReadDoc(kMaps + asEnt);
        cXmlElement* pVars = pDoc->GetFirstElement("UserDefinedVariables");
        return pVars != nullptr ? pVars->GetAttributeString("EntityType", "") : "";
    }

    void ExpectMatrixNear(const cMatrixf& aActual, const cMatrixf& aExpected,
                          const std::string& asWhat)
    {
        // Compares with a tolerance because the expected matrices are computed separately, and
        // rounding may differ in the last digits.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(aActual.v[i], aExpected.v[i], 1e-4f) << asWhat << " element " << i;
    }

    int EntFilesHeld(cEntFileManager* apManager)
    {
        // Each held file is one resource, so a file parsed again for every instance would raise
        // this number above the number of distinct files.
        int lNum = 0;
        cResourceBaseIterator it = apManager->GetResourceBaseIterator();
        while (it.HasNext())
        {
            it.Next();
            ++lNum;
        }
        return lNum;
    }

    // Loads from the content directory instead of the temp folder. The map's entities leave their
    // records in mvResults and its areas theirs in mvCalls.
    class MapLoadEndToEndTest : public ::testing::Test, public MapModules
    {
    protected:
        void SetUp() override
        {
            CreateMapModules();
            // Added directly because Index() would clear the directories and point the resources
            // at the temp folder.
            mpResources->AddResourceDir(cString::To16Char(VYR_CONTENT_DIR), true);
            // A set, so that if the door and the crate had the same type, one loader would be
            // registered for it and not two.
            std::set<std::string> setTypes{EntityTypeOf("test_door.ent"),
                                           EntityTypeOf("test_crate.ent")};
            for (const std::string& sType : setTypes)
                mpResources->AddEntityLoader(new cTestObjectLoader(sType, &mvResults), false);
            AddAreaLoaders({"PlayerStart", "Script"});
        }
        void TearDown() override { DestroyMapModules(); }

        // Returns copies in load order. The match is on the prefix: "crate_" finds all five
        // crates, and "door_1" would also find a "door_10". A name shorter than the prefix never
        // matches.
        std::vector<cEntityResult> ResultsNamed(const std::string& asPrefix) const
        {
            std::vector<cEntityResult> vOut;
            for (const cEntityResult& result : mvResults)
                if (result.msName.compare(0, asPrefix.size(), asPrefix) == 0)
                    vOut.push_back(result);
            return vOut;
        }

        vyrtest::LogCapture mLog;
        std::vector<cEntityResult> mvResults;
    };
} // namespace

TEST_F(MapLoadEndToEndTest, TheGeneratedMapBuildsEverythingItDescribes)
{
    cWorld* pWorld = mpScene->LoadWorld("test_map.map", 0);
    // Fatal, because everything below dereferences the world. The captured log is printed to tell
    // why the load failed.
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    EXPECT_EQ(pWorld->GetName(), "test_map.map");
    EXPECT_TRUE(pWorld->GetFogActive());
    EXPECT_EQ(pWorld->GetFogColor(), cColor(0.5f, 0.6f, 0.7f, 1));
    EXPECT_EQ(pWorld->GetFogEnd(), 40.0f);
    EXPECT_FALSE(pWorld->GetFogCulling());
    EXPECT_TRUE(pWorld->GetSkyBoxActive());
    ASSERT_NE(pWorld->GetPhysicsWorld(), nullptr);

    // The map's own lights, by kind.
    const std::map<std::string, eLightType> mapLights{{"lamp_red", eLightType_Point},
                                                      {"lamp_green", eLightType_Point},
                                                      {"lamp_blue", eLightType_Point},
                                                      {"torch", eLightType_Spot},
                                                      {"ambient", eLightType_Box}};
    // A lookup by name and then a check of the kind, so two lights with swapped types would be
    // noticed.
    for (const auto& entry : mapLights)
    {
        iLight* pLight = pWorld->GetLight(entry.first);
        ASSERT_NE(pLight, nullptr) << entry.first;
        EXPECT_EQ(pLight->GetLightType(), entry.second) << entry.first;
        EXPECT_TRUE(pLight->IsStatic()) << entry.first;
    }
    // Has to stay ahead of the SetDiffuseColor call further down, which overwrites the colour read
    // from the map.
    EXPECT_EQ(pWorld->GetLight("lamp_red")->GetDiffuseColor(), cColor(1, 0, 0, 1));

    // The billboard came before its light and is attached all the same: its colour follows
    // the light's diffuse colour times its own.
    cBillboard* pHalo = pWorld->GetBillboardFromUniqueID(20);
    ASSERT_NE(pHalo, nullptr);
    EXPECT_EQ(pHalo->GetName(), "lamp_halo");
    iLight* pRed = pWorld->GetLight("lamp_red");
    ASSERT_EQ(pRed->GetBillboardVec().size(), 1u);
    // The light's own red has no green or blue and would hide those channels of the billboard.
    // With (0.5, 1, 1) each channel shows: the billboard's own (1, 0.5, 0.25) becomes (0.5, 0.5,
    // 0.25).
    pRed->SetDiffuseColor(cColor(0.5f, 1, 1, 1));
    EXPECT_EQ(pHalo->GetColor(), cColor(0.5f, 0.5f, 0.25f, 1));

    cSoundEntity* pHum = pWorld->GetSoundEntity("hum");
    ASSERT_NE(pHum, nullptr);
    EXPECT_EQ(pHum->GetWorldPosition(), cVector3f(1, 1, 1));
    // Fatal because front() on an empty list is undefined.
    ASSERT_EQ(pWorld->GetParticleSystemList().size(), 1u);
    EXPECT_EQ(pWorld->GetParticleSystemList().front()->GetName(), "sparks");
    cFogArea* pMist = pWorld->GetFogArea("mist");
    ASSERT_NE(pMist, nullptr);
    EXPECT_EQ(pMist->GetUniqueID(), 32);

    // Areas: the second script area sees no variables of the first.
    const std::vector<cLoadCall> vStarts = CallsOf("PlayerStart");
    ASSERT_EQ(vStarts.size(), 1u);
    EXPECT_EQ(vStarts[0].msName, "PlayerStartArea_1");
    EXPECT_EQ(vStarts[0].m_mtxTransform.GetTranslation(), cVector3f(0, 1, 0));
    const std::vector<cLoadCall> vScripts = CallsOf("Script");
    ASSERT_EQ(vScripts.size(), 2u);
    // The order is by name, as VarsOf walks the variable map, and not the order in the file.
    EXPECT_EQ(vScripts[0].mvVars,
              (std::vector<std::string>{"ItemInteraction=true", "PlayerLookAtCallback=OnLook"}));
    EXPECT_EQ(vScripts[1].msName, "ScriptArea_Hall");
    EXPECT_TRUE(vScripts[1].mvVars.empty());
    EXPECT_EQ(vScripts[1].mvScale, cVector3f(4, 2, 4));

    // Six instances, each loaded to the end, from two files parsed once each.
    ASSERT_EQ(mvResults.size(), 6u) << mLog.Text();
    for (const cEntityResult& result : mvResults)
    {
        EXPECT_TRUE(result.mbAfterLoad) << result.msName;
        EXPECT_NE(result.mpEntity, nullptr) << result.msName;
    }
    // The manager is asked for the files it holds, to tell shared documents from ones parsed again
    // for each instance.
    cEntFileManager* pFiles = mpResources->GetEntFileManager();
    EXPECT_EQ(EntFilesHeld(pFiles), 2);
    cEntFile* pCrate =
        static_cast<cEntFile*>(pFiles->GetResource(cString::To16Char(kMaps + "test_crate.ent")));
    cEntFile* pDoor =
        static_cast<cEntFile*>(pFiles->GetResource(cString::To16Char(kMaps + "test_door.ent")));
    ASSERT_NE(pCrate, nullptr);
    ASSERT_NE(pDoor, nullptr);
    // Five crates and one door make up the six instances, each holding one use of its file.
    EXPECT_EQ(pCrate->GetUserCount(), 5u);
    EXPECT_EQ(pDoor->GetUserCount(), 1u);
    const std::vector<cEntityResult> vCrates = ResultsNamed("crate_");
    ASSERT_EQ(vCrates.size(), 5u);
    for (const cEntityResult& crate : vCrates)
    {
        // Compares addresses, not contents: every crate must have been handed the very document
        // the manager holds.
        EXPECT_EQ(crate.mpRoot, pCrate->GetXmlDoc()) << crate.msName;
        EXPECT_EQ(crate.mpEntity->GetSourceFile(), "test_crate.ent") << crate.msName;
    }
    // Relies on load order: the first crate has an instance variable and the second has none, so a
    // value carried over from one instance to the next would show up here.
    EXPECT_EQ(vCrates[0].mvInstanceVars, std::vector<std::string>{"Health=25"});
    EXPECT_TRUE(vCrates[1].mvInstanceVars.empty());
    EXPECT_EQ(mLog.Count("ERROR: "), 0) << mLog.Text();
}

TEST_F(MapLoadEndToEndTest, TheDoorsBodiesFollowItsTransformAndItsHingeLimitsAreRadians)
{
    cWorld* pWorld = mpScene->LoadWorld("test_map.map", 0);
    ASSERT_NE(pWorld, nullptr) << mLog.Text();
    const std::vector<cEntityResult> vDoors = ResultsNamed("door_1");
    ASSERT_EQ(vDoors.size(), 1u);
    // Refers into vDoors, a local copy of the results, so it holds as long as that vector does.
    const cEntityResult& door = vDoors[0];

    // Placed at (2, 0, -3), turned a quarter about Y.
    cMatrixf mtxDoor = cMath::MatrixRotate(cVector3f(0, 1.5707964f, 0), eEulerRotationOrder_XYZ);
    // The rotation matrix carries no translation of its own, so the position can simply be set
    // after it is built.
    mtxDoor.SetTranslation(cVector3f(2, 0, -3));
    ExpectMatrixNear(door.m_mtxTransform, mtxDoor, "transform");

    // Both sizes are asserted since the loop below uses one index for the two lists.
    ASSERT_EQ(door.mvBodies.size(), 2u);
    ASSERT_EQ(door.mvBodyLocals.size(), 2u);
    for (size_t i = 0; i < door.mvBodies.size(); ++i)
    {
        // The order of the factors matters: the door is both turned and moved, and matrix products
        // do not commute. The body's matrix must be the door's transform times the body's local
        // one.
        ExpectMatrixNear(door.mvBodies[i]->GetLocalMatrix(),
                         cMath::MatrixMul(door.m_mtxTransform, door.mvBodyLocals[i]),
                         "body " + door.mvBodies[i]->GetName());
    }
    // The two bodies do not sit at the same place, so the check above tells them apart.
    EXPECT_NE(door.mvBodyLocals[0].GetTranslation(), door.mvBodyLocals[1].GetTranslation());

    // The hinge's limits as the file gives them, in degrees.
    auto pFile = ReadDoc(kMaps + "test_door.ent");
    cXmlElement* pJoints = pFile->GetFirstElement("ModelData")->GetFirstElement("Joints");
    ASSERT_NE(pJoints, nullptr);
    cXmlElement* pHingeElem = nullptr;
    // The iterator advances inside the body, so the loop header has no step. Nodes that are not
    // elements, such as comments, give null from ToElement and are passed over.
    for (cXmlNodeListIterator it = pJoints->GetChildIterator(); it.HasNext();)
    {
        cXmlElement* pElem = it.Next()->ToElement();
        if (pElem != nullptr && cString::ToLowerCase(pElem->GetValue()) == "jointhinge")
            pHingeElem = pElem;
    }
    ASSERT_NE(pHingeElem, nullptr);
    // A missing attribute reads as 0. If both were missing the limits would be equal, and the
    // assertion below stops the test before it compares zeros with zeros.
    const float fMinDeg = pHingeElem->GetAttributeFloat("MinAngle", 0);
    const float fMaxDeg = pHingeElem->GetAttributeFloat("MaxAngle", 0);
    ASSERT_NE(fMinDeg, fMaxDeg);

    ASSERT_EQ(door.mvJoints.size(), 1u);
    // The cast gives null for any other kind of joint, so it also checks that a hinge was made.
    auto* pHinge = dynamic_cast<iPhysicsJointHinge*>(door.mvJoints[0]);
    ASSERT_NE(pHinge, nullptr);
    // A limit of 90 in the file must come out as about 1.5708. One left in degrees would miss by
    // far more than the tolerance.
    EXPECT_NEAR(pHinge->GetMinAngle(), cMath::ToRad(fMinDeg), 1e-5f);
    EXPECT_NEAR(pHinge->GetMaxAngle(), cMath::ToRad(fMaxDeg), 1e-5f);

    // Its light carries the entity's name and has the entity's billboard attached.
    ASSERT_EQ(door.mvLights.size(), 1u);
    ASSERT_EQ(door.mvBillboards.size(), 1u);
    // Compares the first 7 characters, the length of "door_1_", since the rest of the name is the
    // light's own.
    EXPECT_EQ(door.mvLights[0]->GetName().compare(0, 7, "door_1_"), 0);
    ASSERT_EQ(door.mvLights[0]->GetBillboardVec().size(), 1u);
    // No bone in the door's mesh.
    EXPECT_EQ(door.mpEntity->GetBoneStateNum(), 0);
}

TEST_F(MapLoadEndToEndTest, TheFlagsLeaveOutWhatTheyName)
{
    // The five lights listed by name in the first test, without those that entities bring along.
    const int kMapLights = 5;
    // Each row gives a flag and what must remain. mbGameEntities covers both entities and areas,
    // and mbOthers stands for the fog area, the sound and the billboard.
    const struct
    {
        unsigned int mlFlags;
        bool mbLights;
        bool mbGameEntities;
        bool mbOthers;
    } vCases[] = {{eWorldLoadFlag_NoLights, false, true, true},
                  {eWorldLoadFlag_NoEntities, false, false, false},
                  {eWorldLoadFlag_NoGameEntities, true, false, true},
                  // None of the test's loaders makes its objects for a saved game.
                  {eWorldLoadFlag_RestoringGame, true, false, true}};
    for (const auto& c : vCases)
    {
        // The lists grow with every load, and the old records point to objects of a world that has
        // been destroyed, so both are emptied first.
        mvResults.clear();
        mvCalls.clear();
        cWorld* pWorld = mpScene->LoadWorld("test_map.map", c.mlFlags);
        ASSERT_NE(pWorld, nullptr) << c.mlFlags;
        int lLights = 0;
        for (cLightListIterator it = pWorld->GetLightIterator(); it.HasNext(); it.Next())
            ++lLights;
        // An entity's own lights come with the entity, whatever NoLights says.
        int lEntityLights = 0;
        for (const cEntityResult& result : mvResults)
            lEntityLights += static_cast<int>(result.mvLights.size());
        // The world's total includes lights made by entities, so these are taken off first. Under
        // NoLights only theirs remain and the difference is 0; under NoGameEntities it is 5 - 0 =
        // 5.
        EXPECT_EQ(lLights - lEntityLights, c.mbLights ? kMapLights : 0) << c.mlFlags;
        EXPECT_EQ(mvResults.size(), c.mbGameEntities ? 6u : 0u) << c.mlFlags;
        // Three area calls: one PlayerStart and two Script.
        EXPECT_EQ(mvCalls.size(), c.mbGameEntities ? 3u : 0u) << c.mlFlags;
        EXPECT_EQ(pWorld->GetFogArea("mist") != nullptr, c.mbOthers) << c.mlFlags;
        EXPECT_EQ(pWorld->GetSoundEntity("hum") != nullptr, c.mbOthers) << c.mlFlags;
        EXPECT_EQ(pWorld->GetBillboardFromUniqueID(20) != nullptr, c.mbOthers) << c.mlFlags;
        // Destroyed here because the next row loads the same map again.
        mpScene->DestroyWorld(pWorld);
    }
}
