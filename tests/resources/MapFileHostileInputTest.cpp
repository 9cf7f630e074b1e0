// Seeded damage to a map that uses every section and element kind, loaded through the scene.
// Whatever the file says the load returns; a refused map leaves no world behind, and what a
// loaded one hands its loaders is placed within the valid range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapTestModules.h"
#include "XmlMutation.h"
#include "resources/WorldLoaderVyrMap.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // This is the undamaged map the mutants are made from. The billboard "halo" names the light
    // "lamp" one element before that light appears, and the entity "named" gives its file by name
    // where the other two use a FileIndex, so both ways of finding a file come under damage.
    const char* kMap =
        "<Level>\n"
        " <MapData FogActive=\"true\" FogColor=\"0.5 0.5 0.5 1\" FogFalloffExp=\"2\" "
        "FogStart=\"1\" FogEnd=\"20\" FogCulling=\"false\" SkyBoxActive=\"true\" "
        "SkyBoxColor=\"0 0 0 1\">\n"
        "  <MapContents>\n"
        "   <FileIndex_Decals NumOfFiles=\"1\"><F Id=\"0\" "
        "Path=\"stain.mat\"/></FileIndex_Decals>\n"
        "   <FileIndex_Entities NumOfFiles=\"2\"><F Id=\"0\" Path=\"prop.ent\"/>"
        "<F Id=\"1\" Path=\"thing.ent\"/></FileIndex_Entities>\n"
        "   <FileIndex_StaticObjects NumOfFiles=\"1\"><F Id=\"0\" Path=\"rock.dae\"/>"
        "</FileIndex_StaticObjects>\n"
        "   <StaticObjects/>\n"
        "   <Entities>\n"
        "    <Area Name=\"start\" ID=\"1\" AreaType=\"PlayerStart\" WorldPos=\"0 1 0\" "
        "Rotation=\"0 3.14 0\" Scale=\"1 1 1\"/>\n"
        "    <Area Name=\"trigger\" ID=\"2\" AreaType=\"Script\" WorldPos=\"2 1 2\" "
        "Scale=\"2 2 2\"><UserVariables><Var Name=\"Callback\" Value=\"OnEnter\"/>"
        "</UserVariables></Area>\n"
        "    <Billboard Name=\"halo\" ID=\"20\" BillboardSize=\"1 1\" BillboardType=\"Axis\" "
        "ConnectLight=\"lamp\" WorldPos=\"0 3 0\"/>\n"
        "    <PointLight Name=\"lamp\" ID=\"10\" Radius=\"5\" DiffuseColor=\"1 0.5 0 1\" "
        "FlickerActive=\"true\" FlickerOnMinLength=\"0.1\" FlickerOnMaxLength=\"0.3\" "
        "WorldPos=\"0 3 0\"/>\n"
        "    <SpotLight Name=\"torch\" ID=\"11\" FOV=\"0.7\" Aspect=\"1\" NearClipPlane=\"0.1\" "
        "WorldPos=\"0 4 0\" Rotation=\"-0.5 0 0\"/>\n"
        "    <BoxLight Name=\"fill\" ID=\"12\" Size=\"10 4 10\" BlendFunc=\"1\"/>\n"
        "    <Sound Name=\"hum\" ID=\"30\" SoundEntityFile=\"hum.snt\" MinDistance=\"1\" "
        "MaxDistance=\"10\" Volume=\"0.5\"/>\n"
        "    <ParticleSystem Name=\"sparks\" ID=\"31\" File=\"sparks.ps\" Color=\"1 1 1 1\"/>\n"
        "    <FogArea Name=\"mist\" ID=\"32\" Color=\"1 1 1 1\" Start=\"0\" End=\"2\" "
        "Scale=\"4 2 4\"/>\n"
        "    <Entity Name=\"prop\" ID=\"40\" FileIndex=\"0\" WorldPos=\"1 0 1\" "
        "Rotation=\"0 1 0\" Scale=\"1 1 1\"/>\n"
        "    <Entity Name=\"thing\" ID=\"41\" FileIndex=\"1\" WorldPos=\"-1 0 1\">"
        "<UserVariables><Var Name=\"Health\" Value=\"10\"/></UserVariables></Entity>\n"
        "    <Entity Name=\"named\" ID=\"42\" Filename=\"prop.ent\" WorldPos=\"0 0 -1\"/>\n"
        "   </Entities>\n"
        "  </MapContents>\n"
        " </MapData>\n"
        "</Level>\n";

    // The base MapModules supplies the scene, the temp folder and the call recorder. SetUp writes
    // the entity, sound and particle files, and each test then writes its maps beside them and
    // calls Index() before loading.
    class MapFileHostileInputTest : public ::testing::Test, public MapModules
    {
    protected:
        void SetUp() override
        {
            // This has to come first, because the Add...Loaders calls below register with
            // mpResources.
            CreateMapModules();
            AddFile("prop.ent", "<Entity><UserDefinedVariables EntityType=\"StaticProp\"/>"
                                "</Entity>");
            AddFile("thing.ent", "<Entity><UserDefinedVariables EntityType=\"Object\"/>"
                                 "</Entity>");
            AddFile("hum.snt", "<SoundEntity><SOUNDS><Main><S File=\"hum\"/></Main></SOUNDS>"
                               "<PROPERTIES/></SoundEntity>");
            AddFile("sparks.ps", "<ParticleSystem><ParticleEmitter Name=\"e\" "
                                 "MaxParticleNum=\"4\"/></ParticleSystem>");
            // The names match the EntityType values written above: "StaticProp" from prop.ent,
            // which two entities of the map use, and "Object" from thing.ent.
            AddEntityLoaders({"StaticProp", "Object"});
            AddAreaLoaders({"PlayerStart", "Script"});
        }
        void TearDown() override { DestroyMapModules(); }

        vyrtest::LogCapture mLog;
    };

    // Looks at the translation only, not at rotation or scale. A coordinate of exactly 10000
    // passes and 10001 fails.
    bool Placed(const cLoadCall& aCall)
    {
        const cVector3f vPos = aCall.m_mtxTransform.GetTranslation();
        // The isfinite test is needed beside the range test: a comparison with NaN is false, so
        // NaN would pass the range test alone.
        for (float f : {vPos.x, vPos.y, vPos.z})
            if (!std::isfinite(f) || std::fabs(f) > 10000.0f)
                return false;
        return true;
    }
} // namespace

TEST_F(MapFileHostileInputTest, DamagedMapsLoadOrFailCleanly)
{
    const int kNum = 300;
    // Seeds run from 29000 to 29299 and are part of the file names, so a failing mutant can be
    // made again from its number.
    const uint32_t kFirstSeed = 29000;
    std::vector<vyrtest::cXmlMutant> vMutants;
    ASSERT_TRUE(vyrtest::cXmlMutator(kMap).WriteAll(mDir.File("damaged"), ".map", kFirstSeed, kNum,
                                                    vMutants));
    // The folder is indexed only now, after the mutants and the files from SetUp have been
    // written.
    Index();

    int lLoaded = 0;
    for (int i = 0; i < kNum; ++i)
    {
        const std::string& sWhat = vMutants[i].msWhat;
        // Cleared once per mutant, not per load, so after the second load the placement check
        // covers the calls of both.
        mvCalls.clear();
        // The recording loaders are registered with SetRestoreLoad(false), so the second pass
        // takes the map through the restoring path with loaders not meant for it.
        for (unsigned int lFlags : {0u, static_cast<unsigned int>(eWorldLoadFlag_RestoringGame)})
        {
            cWorld* pWorld =
                mpScene->LoadWorld("damaged" + std::to_string(kFirstSeed + i) + ".map", lFlags);
            // A refusal is a valid result here, provided that neither a world nor a physics world
            // is left over.
            if (pWorld == nullptr)
            {
                ASSERT_TRUE(mpScene->GetWorldList().empty()) << sWhat;
                ASSERT_EQ(mLowLevelPhysics.mlLive, 0) << sWhat;
                continue;
            }
            // Counts loads, not mutants: with two flag values it can reach 600, while the bound at
            // the end is 150.
            ++lLoaded;
            for (const cLoadCall& call : mvCalls)
                ASSERT_TRUE(Placed(call)) << sWhat << " " << call.msName;
            // A few steps of the loaded world: flicker, particles and sounds run on its values.
            for (int j = 0; j < 3; ++j)
                pWorld->Update(1.0f / 60.0f);
            // The world has to go before the next load, or the empty-list check for a refused map
            // would find this one. The live count then shows that its physics world went with it.
            mpScene->DestroyWorld(pWorld);
            ASSERT_EQ(mLowLevelPhysics.mlLive, 0) << sWhat;
        }
    }
    // Most damage leaves a loadable map: the sweep must reach the sections.
    EXPECT_GT(lLoaded, kNum / 2);
}

TEST_F(MapFileHostileInputTest, DeeplyNestedMapsAreRefusedBeforeAWorldIsMade)
{
    // Both files nest 200000 levels deep and differ only in the helper's last argument.
    AddFile("deepc.map", vyrtest::DeeplyNestedXml("Level", 200000, true));
    AddFile("deepo.map", vyrtest::DeeplyNestedXml("Level", 200000, false));
    Index();
    for (const char* pName : {"deepc.map", "deepo.map"})
    {
        EXPECT_EQ(mpScene->LoadWorld(pName, 0), nullptr) << pName;
        EXPECT_TRUE(mpScene->GetWorldList().empty()) << pName;
    }
    EXPECT_EQ(mLowLevelPhysics.mlLive, 0);
    // No such line in the log means the refusal came before the loader announced the map.
    EXPECT_EQ(mLog.Count(" -------- Loading map '"), 0);
}
