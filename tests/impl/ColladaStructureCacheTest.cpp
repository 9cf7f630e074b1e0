// The structure cache: records written to a ".dae_cache" and read back, when it is used instead
// of the document, and the damaged caches that must fall back to the document.
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ColladaLoaderFixtures.h"
#include "HiddenDepthXml.h"
#include "LogCapture.h"
#include "TestSupport.h"
#include "impl/MeshLoaderCollada.h"

using namespace vyr;
using namespace vyrtest;

namespace
{
    // Every kind of record of one document.
    class Records
    {
    public:
        // The node trees hang from the scene as raw pointers, so clearing them has to be asked
        // for. Doing it in the destructor covers the tests in which an ASSERT returns early; tests
        // that use a bare cColladaScene call ClearScene themselves.
        ~Records() { cMeshLoaderCollada::ClearScene(mScene); }

        // With abCache false the document is parsed even if a newer cache lies beside it; with
        // true such a cache is tried first. The tests that write a cache pass false, so that what
        // they save comes from the document.
        bool Fill(cMeshLoaderCollada& aLoader, const std::string& asPath, bool abCache)
        {
            return aLoader.FillStructures(W(asPath), &mvImages, &mvTextures, &mvMaterials,
                                          &mvLights, &mvGeometries, &mvControllers, &mvAnims,
                                          &mScene, abCache);
        }
        // Takes the path of the cache itself, not of the document. A test that wants Fill to find
        // the file later must name it after the document, as "w.dae" and "w.dae_cache".
        bool Save(cMeshLoaderCollada& aLoader, const std::string& asPath)
        {
            return aLoader.SaveStructures(W(asPath), &mvImages, &mvTextures, &mvMaterials,
                                          &mvLights, &mvGeometries, &mvControllers, &mvAnims,
                                          &mScene);
        }
        // Reads the cache directly: no file times are compared and there is no document to fall
        // back to, so a damaged cache shows as a false result here, where Fill would still
        // succeed.
        bool Load(cMeshLoaderCollada& aLoader, const std::string& asPath)
        {
            return aLoader.LoadStructures(W(asPath), &mvImages, &mvTextures, &mvMaterials,
                                          &mvLights, &mvGeometries, &mvControllers, &mvAnims,
                                          &mScene);
        }

        tColladaImageVec mvImages;
        tColladaTextureVec mvTextures;
        tColladaMaterialVec mvMaterials;
        tColladaLightVec mvLights;
        tColladaGeometryVec mvGeometries;
        tColladaControllerVec mvControllers;
        tColladaAnimationVec mvAnims;
        cColladaScene mScene;
    };

    // Compares two subtrees depth first, a being the written node and b the one read back. The
    // traces nest with the recursion, so a failure prints the ids from the top node down to the
    // one that differs. An ASSERT leaves only the current call; the callers go on with the next
    // sibling.
    void ExpectSameNode(const cColladaNode* a, const cColladaNode* b)
    {
        SCOPED_TRACE("node " + a->msId);
        EXPECT_EQ(a->msId, b->msId);
        EXPECT_EQ(a->msSid, b->msSid);
        EXPECT_EQ(a->msName, b->msName);
        EXPECT_EQ(a->msType, b->msType);
        EXPECT_EQ(a->msInstanceMaterial, b->msInstanceMaterial);
        EXPECT_EQ(a->msSource, b->msSource);
        EXPECT_EQ(a->mbSourceIsFile, b->mbSourceIsFile);
        EXPECT_EQ(a->mlCount, b->mlCount);
        // The matrices and the scale are compared with a tolerance because they pass through
        // decimal text, while the strings, the flag and the count must match exactly.
        EXPECT_THAT(a->m_mtxTransform, IsNear(b->m_mtxTransform, 1e-5f)) << "transform";
        EXPECT_THAT(a->m_mtxWorldTransform, IsNear(b->m_mtxWorldTransform, 1e-5f)) << "world";
        EXPECT_THAT(a->mvScale, IsNear(b->mvScale, 1e-6f)) << "scale";
        // The sizes are asserted and not just expected, since itB is advanced in step with a's
        // list and would run past the end of a shorter one.
        ASSERT_EQ(a->mlstTransforms.size(), b->mlstTransforms.size());
        auto itB = b->mlstTransforms.begin();
        for (const cColladaTransform& trans : a->mlstTransforms)
        {
            EXPECT_EQ(trans.msSid, itB->msSid);
            EXPECT_EQ(trans.msType, itB->msType);
            // This is an exact comparison of floats, stricter than the one for the matrices above:
            // the values of each transform step must survive the text form unchanged.
            EXPECT_EQ(trans.mvValues, itB->mvValues);
            ++itB;
        }
        ASSERT_EQ(a->mlstChildren.size(), b->mlstChildren.size());
        auto itChild = b->mlstChildren.begin();
        for (const cColladaNode* pChild : a->mlstChildren)
        {
            // The parent cannot be compared with a's, which points into the other tree. It has to
            // be the node of the read tree whose child list is being walked.
            EXPECT_EQ((*itChild)->mpParent, b);
            ExpectSameNode(pChild, *itChild);
            ++itChild;
        }
    }

    class ColladaStructureCacheTest : public ::testing::Test
    {
    protected:
        vyrtest::TempDir mDir;
        // Catches messages for the whole test. Cases that check whether a message appeared open a
        // capture of their own, so that lines from an earlier case don't count.
        vyrtest::LogCapture mLog;
        cHeadlessGraphics mGraphics;
        // The loader is given the address of mGraphics, so mGraphics must stay declared above it:
        // members are built in order of declaration and destroyed in reverse.
        cMeshLoaderCollada mLoader{&mGraphics, nullptr, false};
        // Read once for each test, so that two file times derived from it differ by exactly the
        // seconds a case asks for, even if the clock ticks in between.
        const time_t mlNow = time(nullptr);
    };

    // Only the start of the message, up to the opening quote. The tests append the document's path
    // and the closing "'\n" to match the whole line.
    const char* kReloading = "Cache out of date! Reloading collada file '";
} // namespace

//------------------------------------------------------------------

TEST_F(ColladaStructureCacheTest, WrittenRecordsReadBackAsTheyWere)
{
    Records written;
    ASSERT_TRUE(written.Fill(mLoader, CopyModel(mDir, "test_skinned.dae", "w.dae"), false));
    // Without these three checks the loops below could compare empty vectors and pass without
    // having tested anything.
    ASSERT_FALSE(written.mvGeometries.empty());
    ASSERT_FALSE(written.mvControllers.empty());
    ASSERT_FALSE(written.mvAnims.empty());
    // Kinds the walker lacks, with values that show the text forms.
    written.mvImages.push_back(cColladaImage{"wood-img", "wood", "textures/wood.dds"});
    cColladaLight light;
    light.msId = "lamp";
    light.msName = "Lamp";
    light.msType = "spot";
    // More digits than the six a stream prints by default: 0.123457 would read back as another
    // float, and the angle is compared exactly below.
    light.mfAngle = 0.123456789f;
    light.mDiffuseColor = cColor(0.25f, 0.5f, 0.75f, 1);
    written.mvLights.push_back(light);
    // 0.1 has no exact binary form, so the exact comparison at the end holds only if the written
    // text has enough digits to give the same float again.
    written.mScene.mfStartTime = 0.1f;

    const std::string sCache = mDir.File("w.dae_cache");
    ASSERT_TRUE(written.Save(mLoader, sCache));
    Records read;
    ASSERT_TRUE(read.Load(mLoader, sCache)) << mLog.Text();

    ASSERT_EQ(read.mvImages.size(), written.mvImages.size());
    for (size_t i = 0; i < read.mvImages.size(); ++i)
    {
        EXPECT_EQ(read.mvImages[i].msId, written.mvImages[i].msId);
        EXPECT_EQ(read.mvImages[i].msName, written.mvImages[i].msName);
        // The folder part does not survive the round trip, so the expected source is the bare file
        // name and not the one that was written.
        EXPECT_EQ(read.mvImages[i].msSource, cString::GetFileName(written.mvImages[i].msSource));
    }
    // Spells out the result for the image added above, "textures/wood.dds" becoming "wood.dds", so
    // that the check does not rest on GetFileName alone.
    EXPECT_EQ(read.mvImages.back().msSource, "wood.dds");
    ASSERT_EQ(read.mvTextures.size(), written.mvTextures.size());
    for (size_t i = 0; i < read.mvTextures.size(); ++i)
        EXPECT_EQ(read.mvTextures[i].msImage, written.mvTextures[i].msImage);
    ASSERT_EQ(read.mvMaterials.size(), written.mvMaterials.size());
    for (size_t i = 0; i < read.mvMaterials.size(); ++i)
    {
        EXPECT_EQ(read.mvMaterials[i].msTexture, written.mvMaterials[i].msTexture);
        EXPECT_THAT(read.mvMaterials[i].mDiffuseColor,
                    IsNear(written.mvMaterials[i].mDiffuseColor, 1e-6f));
    }
    // Exactly one light, the one added by hand: the document brings none of its own, so index 0 is
    // the spot light.
    ASSERT_EQ(read.mvLights.size(), 1u);
    EXPECT_EQ(read.mvLights[0].msType, "spot");
    EXPECT_EQ(read.mvLights[0].mfAngle, light.mfAngle);
    EXPECT_THAT(read.mvLights[0].mDiffuseColor, IsNear(light.mDiffuseColor, 1e-6f));

    ASSERT_EQ(read.mvGeometries.size(), written.mvGeometries.size());
    for (size_t g = 0; g < read.mvGeometries.size(); ++g)
    {
        // In this block and the two after it, a is the written record and b the one read, and b is
        // indexed with a's counts. That is why each size is asserted before its loop.
        const cColladaGeometry& a = written.mvGeometries[g];
        const cColladaGeometry& b = read.mvGeometries[g];
        EXPECT_EQ(b.msId, a.msId);
        EXPECT_EQ(b.msName, a.msName);
        EXPECT_EQ(b.msMaterial, a.msMaterial);
        EXPECT_EQ(b.mvIndexVec, a.mvIndexVec);
        ASSERT_EQ(b.mvVertexVec.size(), a.mvVertexVec.size());
        for (size_t v = 0; v < a.mvVertexVec.size(); ++v)
        {
            EXPECT_THAT(b.mvVertexVec[v].pos, IsNear(a.mvVertexVec[v].pos, 1e-5f)) << "pos";
            EXPECT_THAT(b.mvVertexVec[v].norm, IsNear(a.mvVertexVec[v].norm, 1e-5f)) << "norm";
            EXPECT_THAT(b.mvVertexVec[v].tex, IsNear(a.mvVertexVec[v].tex, 1e-5f)) << "tex";
        }
        ASSERT_EQ(b.mvTangents.size(), a.mvTangents.size());
        for (size_t t = 0; t < a.mvTangents.size(); ++t)
            EXPECT_NEAR(b.mvTangents[t], a.mvTangents[t], 1e-5f);
        // Two levels: a vector indexed by v, whose entries are sequences walked by iterator. Both
        // the outer and the inner size have to agree before itB may follow a's entries.
        ASSERT_EQ(b.mvExtraVtxVec.size(), a.mvExtraVtxVec.size());
        for (size_t v = 0; v < a.mvExtraVtxVec.size(); ++v)
        {
            ASSERT_EQ(b.mvExtraVtxVec[v].size(), a.mvExtraVtxVec[v].size());
            auto itB = b.mvExtraVtxVec[v].begin();
            for (const cColladaExtraVtx& extra : a.mvExtraVtxVec[v])
            {
                EXPECT_EQ(itB->mlVtx, extra.mlVtx);
                EXPECT_EQ(itB->mlNorm, extra.mlNorm);
                EXPECT_EQ(itB->mlTex, extra.mlTex);
                EXPECT_EQ(itB->mlNewVtx, extra.mlNewVtx);
                ++itB;
            }
        }
    }

    ASSERT_EQ(read.mvControllers.size(), written.mvControllers.size());
    for (size_t c = 0; c < read.mvControllers.size(); ++c)
    {
        const cColladaController& a = written.mvControllers[c];
        const cColladaController& b = read.mvControllers[c];
        EXPECT_EQ(b.msId, a.msId);
        EXPECT_EQ(b.msTarget, a.msTarget);
        EXPECT_EQ(b.mlJointPairIdx, a.mlJointPairIdx);
        EXPECT_EQ(b.mlWeightPairIdx, a.mlWeightPairIdx);
        EXPECT_EQ(b.mvJoints, a.mvJoints);
        // Weights are written with 20 decimals and come back exactly.
        EXPECT_EQ(b.mvWeights, a.mvWeights);
        EXPECT_THAT(b.m_mtxBindShapeMatrix, IsNear(a.m_mtxBindShapeMatrix, 1e-5f)) << "bind shape";
        ASSERT_EQ(b.mvMatrices.size(), a.mvMatrices.size());
        for (size_t m = 0; m < a.mvMatrices.size(); ++m)
            EXPECT_THAT(b.mvMatrices[m], IsNear(a.mvMatrices[m], 1e-5f)) << "inverse bind";
        ASSERT_EQ(b.mvPairs.size(), a.mvPairs.size());
        for (size_t v = 0; v < a.mvPairs.size(); ++v)
        {
            // The number of pairs can differ from entry to entry, so it is asserted for each v. A
            // reader that split the flat numbers at the wrong place would fail here or in the pair
            // values.
            ASSERT_EQ(b.mvPairs[v].size(), a.mvPairs[v].size());
            auto itB = b.mvPairs[v].begin();
            for (const cColladaJointPair& pair : a.mvPairs[v])
            {
                EXPECT_EQ(itB->mlJoint, pair.mlJoint);
                EXPECT_EQ(itB->mlWeight, pair.mlWeight);
                ++itB;
            }
        }
    }

    ASSERT_EQ(read.mvAnims.size(), written.mvAnims.size());
    for (size_t i = 0; i < read.mvAnims.size(); ++i)
    {
        const cColladaAnimation& a = written.mvAnims[i];
        const cColladaAnimation& b = read.mvAnims[i];
        EXPECT_EQ(b.msId, a.msId);
        EXPECT_EQ(b.msTargetNode, a.msTargetNode);
        ASSERT_EQ(b.mvChannels.size(), a.mvChannels.size());
        for (size_t c = 0; c < a.mvChannels.size(); ++c)
        {
            EXPECT_EQ(b.mvChannels[c].msTarget, a.mvChannels[c].msTarget);
            EXPECT_EQ(b.mvChannels[c].msSource, a.mvChannels[c].msSource);
        }
        ASSERT_EQ(b.mvSamplers.size(), a.mvSamplers.size());
        for (size_t s = 0; s < a.mvSamplers.size(); ++s)
        {
            EXPECT_EQ(b.mvSamplers[s].msTimeArray, a.mvSamplers[s].msTimeArray);
            EXPECT_EQ(b.mvSamplers[s].msValueArray, a.mvSamplers[s].msValueArray);
            EXPECT_EQ(b.mvSamplers[s].msTarget, a.mvSamplers[s].msTarget);
        }
        ASSERT_EQ(b.mvSources.size(), a.mvSources.size());
        for (size_t s = 0; s < a.mvSources.size(); ++s)
        {
            EXPECT_EQ(b.mvSources[s].msId, a.mvSources[s].msId);
            // The key values are compared exactly, so no digits may be lost on the way through the
            // text.
            EXPECT_EQ(b.mvSources[s].mvValues, a.mvSources[s].mvValues);
        }
    }

    EXPECT_EQ(read.mScene.mfStartTime, 0.1f);
    EXPECT_EQ(read.mScene.mfEndTime, written.mScene.mfEndTime);
    EXPECT_EQ(read.mScene.mfDeltaTime, written.mScene.mfDeltaTime);
    // The scene reaches its nodes in two ways, through the list mlstNodes and through the tree
    // under mRoot. The list is compared by size only, the tree node by node below.
    EXPECT_EQ(read.mScene.mlstNodes.size(), written.mScene.mlstNodes.size());
    ASSERT_EQ(read.mScene.mRoot.mlstChildren.size(), written.mScene.mRoot.mlstChildren.size());
    auto itRead = read.mScene.mRoot.mlstChildren.begin();
    for (const cColladaNode* pNode : written.mScene.mRoot.mlstChildren)
    {
        // mRoot is a member of the scene and not allocated, so the top nodes must point at the
        // root inside the very scene that was filled, not at one the reader used on the way.
        EXPECT_EQ((*itRead)->mpParent, &read.mScene.mRoot);
        ExpectSameNode(pNode, *itRead);
        ++itRead;
    }
}

TEST_F(ColladaStructureCacheTest, CacheIsUsedWhenNewerAndADamagedOneFallsBackToTheDocument)
{
    const std::string sDoc = CopyModel(mDir, "test_cube.dae", "cube.dae");
    const std::string sCache = mDir.File("cube.dae_cache");
    std::string sGoodCache;
    {
        // A cache that tells itself apart from the document by the geometry's name.
        Records records;
        ASSERT_TRUE(records.Fill(mLoader, sDoc, false));
        // The document calls this geometry "Cube". The changed name is the only difference, so the
        // name found after a Fill tells which of the two files was read.
        records.mvGeometries[0].msName = "FromCache";
        ASSERT_TRUE(records.Save(mLoader, sCache));
        // The good text is kept in memory because each case below overwrites the file.
        sGoodCache = vyrtest::ReadFile(sCache);
    }
    // Returns a copy of the good cache with the first match of asFrom replaced. A pattern that is
    // no longer in the cache is reported by name. It is an EXPECT because gtest's ASSERT can't be
    // used in a function that returns a value.
    auto Replace = [&](const std::string& asFrom, const std::string& asTo)
    {
        std::string sText = sGoodCache;
        const size_t lPos = sText.find(asFrom);
        EXPECT_NE(lPos, std::string::npos) << asFrom;
        if (lPos != std::string::npos)
            sText.replace(lPos, asFrom.size(), asTo);
        return sText;
    };

    // 5000 elements, opened and closed in balance, so the text stays well-formed and the depth is
    // the only thing wrong with it.
    std::string sDeep;
    for (int i = 0; i < 5000; ++i)
        sDeep += "<a>";
    for (int i = 0; i < 5000; ++i)
        sDeep += "</a>";

    // mbNewer dates the cache one second after the document, otherwise both get the same time.
    // mbAllowed is passed on as abCache. mpName is the geometry name expected afterwards,
    // "FromCache" or "Cube".
    struct Case
    {
        const char* mpWhat;
        std::string msCache;
        bool mbNewer;
        bool mbAllowed;
        const char* mpName;
    };
    // Only the first case may use the cache; an equal time is not new enough. The damages are
    // mostly well-formed XML whose numbers don't fit the content: a size of 2 over one geometry,
    // or 999 over 24 vertices. With 24 vertices the valid indices are 0 to 23, so the 24 put in
    // front is the first one outside.
    const Case vCases[] = {
        {"newer", sGoodCache, true, true, "FromCache"},
        {"same time", sGoodCache, false, true, "Cube"},
        {"cache not allowed", sGoodCache, true, false, "Cube"},
        {"broken XML", "<ColladaCache><Geometry", true, true, "Cube"},
        {"missing section", Replace("<GeometryRoot", "<Other"), true, true, "Cube"},
        {"count above the records", Replace("<GeometryRoot Size=\"1\"", "<GeometryRoot Size=\"2\""),
         true, true, "Cube"},
        {"short vertex list", Replace("<VertexVec Size=\"24\"", "<VertexVec Size=\"999\""), true,
         true, "Cube"},
        {"missing attribute", Replace(" Material=", " Other="), true, true, "Cube"},
        {"index past the vertices", Replace("<Indices>", "<Indices>24 "), true, true, "Cube"},
        {"nested too deep for the XML reader",
         Replace("</ColladaCache>", sDeep + "</ColladaCache>"), true, true, "Cube"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        // The file is written before its time is set, because writing gives it the current time
        // and would make the cache newer in the "same time" case too.
        ASSERT_TRUE(vyrtest::WriteFile(sCache, c.msCache));
        SetFileTime(sDoc, mlNow - 100);
        SetFileTime(sCache, c.mbNewer ? mlNow - 99 : mlNow - 100);

        vyrtest::LogCapture log;
        Records records;
        ASSERT_TRUE(records.Fill(mLoader, sDoc, c.mbAllowed)) << log.Text();
        // One geometry with 24 vertices also after a refused cache: records taken from the cache
        // before the damage was met must not remain next to those of the document.
        ASSERT_EQ(records.mvGeometries.size(), 1u);
        EXPECT_EQ(records.mvGeometries[0].msName, c.mpName);
        EXPECT_EQ(records.mvGeometries[0].mvVertexVec.size(), 24u);
        EXPECT_EQ(records.mScene.mlstNodes.size(), 1u);
        // Compares two truth values, so it checks both directions: the message must be there
        // whenever the document was read and must be missing when the cache was used.
        EXPECT_EQ(log.Contains(kReloading + sDoc + "'\n"), std::string(c.mpName) == "Cube")
            << log.Text();
        // The warning belongs to a cache that was tried and refused. One that is too old or not
        // allowed is passed over without being opened, so those cases are left out here.
        if (c.mbNewer && c.mbAllowed && std::string(c.mpName) == "Cube")
        {
            EXPECT_TRUE(log.Contains("WARNING: Structure cache '" + sCache +
                                     "' could not be read, reading the document instead\n"))
                << log.Text();
        }
    }
    // The same damage given to Load directly: it returns false and names the file, and a cache
    // that does not exist is refused as well.
    EXPECT_TRUE(vyrtest::WriteFile(sCache, "<ColladaCache><Geometry"));
    vyrtest::LogCapture log;
    Records records;
    EXPECT_FALSE(records.Load(mLoader, sCache));
    EXPECT_TRUE(log.Contains("WARNING: Couldn't open XML file " + sCache + "\n")) << log.Text();
    EXPECT_FALSE(records.Load(mLoader, mDir.File("none.dae_cache")));

    // A cache that cannot be written leaves nothing behind.
    const std::string sUnwritable = mDir.File("no/such/folder.dae_cache");
    EXPECT_FALSE(records.Save(mLoader, sUnwritable));
    EXPECT_TRUE(log.Contains("ERROR: Couldn't save XML file " + sUnwritable + "\n")) << log.Text();
}

TEST_F(ColladaStructureCacheTest, DamagedSkinAndAnimationListsAreRefused)
{
    const std::string sCache = mDir.File("w.dae_cache");
    {
        // The records are needed only to write the cache. The block lets them go before the
        // damaged texts are read.
        Records records;
        ASSERT_TRUE(records.Fill(mLoader, CopyModel(mDir, "test_skinned.dae", "w.dae"), false));
        ASSERT_TRUE(records.Save(mLoader, sCache));
    }
    const std::string sGood = vyrtest::ReadFile(sCache);
    // Each damage replaces the first match of a pattern in the good cache.
    const std::pair<const char*, const char*> vDamage[] = {
        {"<Matrices Size=\"", "<Matrices Size=\"9"},
        {"<Weights Size=\"", "<Weights Size=\"9"},
        {"<Joints Size=\"", "<Joints Size=\"9"},
        {"<PairVec Size=\"", "<PairVec Size=\"9"},
        {"<Pairs Size=\"", "<Pairs Size=\"-"},
        {"<PairNum>", "<PairNum>9999 "},
        {"<ExtraNum>", "<ExtraNum>-1 "},
        {"<ChannelVec Size=\"", "<ChannelVec Size=\"9"},
        {"<Node Id=", "<Node Other="},
        {"<AnimationRoot Size=\"", "<AnimationRoot Size=\"-"},
    };
    for (const auto& damage : vDamage)
    {
        // The replacement text serves as the name of the case, since the pairs carry no other.
        SCOPED_TRACE(damage.second);
        std::string sText = sGood;
        const size_t lPos = sText.find(damage.first);
        // Has to stop the test: std::string::replace throws when it is given npos as the position.
        ASSERT_NE(lPos, std::string::npos);
        sText.replace(lPos, strlen(damage.first), damage.second);
        ASSERT_TRUE(vyrtest::WriteFile(sCache, sText));
        // New records for every damage, so that whatever a refused load left behind is cleared and
        // can't reach the next one.
        Records records;
        EXPECT_FALSE(records.Load(mLoader, sCache));
    }
}

TEST_F(ColladaStructureCacheTest, ReaderDefaultsForLeftOutValues)
{
    const std::string sCache = mDir.File("hand.dae_cache");
    // Written by hand to hold what Save would not produce: sizes of 0 over lists that do have
    // numbers in them, and a node without a sid, count, scale or matrix.
    ASSERT_TRUE(vyrtest::WriteFile(
        sCache,
        "<ColladaCache><GeometryRoot Size=\"1\"><Geometry Id=\"g\" Name=\"g\" Material=\"\">"
        "<IndexVec Size=\"0\"><Indices>1 2 3 </Indices></IndexVec>"
        "<VertexVec Size=\"0\"><Positions>1 2 3 </Positions></VertexVec>"
        "<ExtraVertexVec Size=\"0\"><ExtraVertex Size=\"1\">0 0 0 0 </ExtraVertex>"
        "</ExtraVertexVec></Geometry></GeometryRoot>"
        "<Scene><Root><Node Id=\"n\" Name=\"n\" Type=\"\" Source=\"\"><TransformRoot/>"
        "</Node></Root></Scene></ColladaCache>"));
    tColladaGeometryVec vGeoms;
    cColladaScene scene;
    // Kinds that are passed as null are not asked for, so their sections may be missing from the
    // text. A missing section of a kind that is asked for refuses the cache, as the "missing
    // section" case above shows for the geometries.
    ASSERT_TRUE(mLoader.LoadStructures(W(sCache), nullptr, nullptr, nullptr, nullptr, &vGeoms,
                                       nullptr, nullptr, &scene));
    ASSERT_EQ(vGeoms.size(), 1u);
    // The declared size decides and not the content: with Size 0 the numbers that follow are
    // ignored, and this does not count as damage.
    EXPECT_TRUE(vGeoms[0].mvIndexVec.empty());
    EXPECT_TRUE(vGeoms[0].mvVertexVec.empty());
    EXPECT_TRUE(vGeoms[0].mvExtraVtxVec.empty());
    ASSERT_EQ(scene.mlstNodes.size(), 1u);
    const cColladaNode* pNode = scene.mlstNodes.front();
    // A missing count reads as 1 and a missing scale as 1 on each axis, not as zero, which would
    // make the node vanish. The tolerance of 0 asks for exactly these values.
    EXPECT_EQ(pNode->mlCount, 1);
    EXPECT_THAT(pNode->mvScale, IsNear(cVector3f(1, 1, 1), 0)) << "scale";
    EXPECT_THAT(pNode->m_mtxTransform, IsNear(cMatrixf::Identity, 0)) << "transform";
    EXPECT_EQ(pNode->msSid, "");
    // Left out of the cache, the delta is 0. That differs from a document without scene extras,
    // which gives -1 in the test below.
    EXPECT_EQ(scene.mfDeltaTime, 0.0f);
    // This scene is not inside a Records, so nothing else clears it.
    cMeshLoaderCollada::ClearScene(scene);
}

//------------------------------------------------------------------
// Parsing the document

TEST_F(ColladaStructureCacheTest, SceneTimesComeFromTheExporterTechniques)
{
    struct Case
    {
        const char* mpWhat;
        std::string msExtra;
        float mfStart, mfEnd, mfDelta;
    };
    // The delta is the end minus the start: 5 - 2 = 3 and 1.5 - 1 = 0.5. Without any extra it is
    // -1, but an extra of an unknown profile leaves both times at 0 and gives 0 - 0 = 0; its start
    // time of 7 must not be picked up.
    const Case vCases[] = {
        {"no extra", "", 0, 0, -1},
        {"element names, any case",
         "<extra><technique profile=\"MAYA\"><Start_Time>2</Start_Time><END_TIME>5</END_TIME>"
         "</technique></extra>",
         2, 5, 3},
        {"name attributes",
         "<extra><technique profile=\"FCOLLADA\"><param name=\"start_time\">1</param>"
         "<param name=\"end_time\">1.5</param></technique></extra>",
         1, 1.5f, 0.5f},
        {"other profile",
         "<extra><technique profile=\"OTHER\"><start_time>7</start_time>"
         "</technique></extra>",
         0, 0, 0},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        const std::string sPath = mDir.File("times.dae");
        ASSERT_TRUE(vyrtest::WriteFile(sPath, Document("", "", "Y_UP", c.msExtra)));
        vyrtest::LogCapture log;
        cColladaScene scene;
        ASSERT_TRUE(mLoader.FillStructures(W(sPath), nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, &scene, false));
        EXPECT_FLOAT_EQ(scene.mfStartTime, c.mfStart);
        EXPECT_FLOAT_EQ(scene.mfEndTime, c.mfEnd);
        EXPECT_FLOAT_EQ(scene.mfDeltaTime, c.mfDelta);
        // The warning is about the element itself: it is expected only if there is no extra at
        // all, and not when one is there with a profile that isn't read.
        EXPECT_EQ(log.Contains("WARNING: No 'extra scene' element found!\n"), c.msExtra.empty());
        cMeshLoaderCollada::ClearScene(scene);
    }
}

TEST_F(ColladaStructureCacheTest, UpAxisAndUnreadableDocuments)
{
    Records records;
    // GetZUp tells about the document the loader read last. The Z-up document comes first, so that
    // the false after the second one shows the flag being set back and not just its initial value.
    ASSERT_TRUE(records.Fill(mLoader, CopyModel(mDir, "test_cube_zup.dae", "z.dae"), false));
    EXPECT_TRUE(mLoader.GetZUp());
    Records again;
    ASSERT_TRUE(again.Fill(mLoader, CopyModel(mDir, "test_cube.dae", "y.dae"), false));
    EXPECT_FALSE(mLoader.GetZUp());

    // mbResult is false only if no XML tree could be had. A well-formed document that lacks
    // elements counts as read, and what is missing is only logged.
    struct Case
    {
        const char* mpWhat;
        const char* mpText; // null: no file
        bool mbResult;
        std::string msMessage;
    };
    const std::string sPath = mDir.File("bad.dae");
    const Case vCases[] = {
        {"missing", nullptr, false, ""},
        {"not XML", "<COLLADA><asset>", false,
         "ERROR: Couldn't load Collada XML file '" + sPath + "'!\n"},
        {"no asset", "<COLLADA/>", true, "ERROR: Couldn't find asset element!\n"},
        {"no scene", "<COLLADA><asset/></COLLADA>", true, "WARNING: No scene element found!\n"},
        {"no visual scene", "<COLLADA><asset/><library_visual_scenes/></COLLADA>", true,
         "WARNING: No visual scene element found!\n"},
    };
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.mpWhat);
        // Takes away the text of the case before, so that a null mpText really means no file. The
        // result is ignored because the file need not exist.
        std::remove(sPath.c_str());
        if (c.mpText)
        {
            ASSERT_TRUE(vyrtest::WriteFile(sPath, c.mpText));
        }
        vyrtest::LogCapture log;
        Records records;
        EXPECT_EQ(records.Fill(mLoader, sPath, true), c.mbResult);
        // Every parse says so, also when there was no cache to try.
        EXPECT_TRUE(log.Contains(kReloading + sPath + "'\n")) << log.Text();
        // An empty message stands for a quiet failure: a missing file gives false without any
        // error line in the log.
        if (c.msMessage.empty())
            EXPECT_FALSE(log.Contains("ERROR")) << log.Text();
        else
            EXPECT_TRUE(log.Contains(c.msMessage)) << log.Text();
    }
}

TEST_F(ColladaStructureCacheTest, ZUpDocumentBuiltFromItsCacheMatchesItsYUpTwin)
{
    const std::string sZ = CopyModel(mDir, "test_skinned_zup.dae", "walker.dae");
    {
        Records records;
        ASSERT_TRUE(records.Fill(mLoader, sZ, false));
        // Lies beside the document with the matching name, which is where LoadMesh looks for it
        // further down.
        ASSERT_TRUE(records.Save(mLoader, mDir.File("walker.dae_cache")));
    }
    // The cache was written a moment ago, so dating the document 100 seconds back is enough to
    // make the cache the newer one.
    SetFileTime(sZ, mlNow - 100);
    // The Y-up twin is loaded first on purpose. It leaves the loader's flag at false, so the true
    // found after the second load can only come from the cache. LoadMesh hands out a raw pointer,
    // which the unique_ptr takes over.
    std::unique_ptr<cMesh> pYMesh(
        mLoader.LoadMesh(W(CopyModel(mDir, "test_skinned.dae", "twin.dae")), 0));
    EXPECT_FALSE(mLoader.GetZUp());

    // Opened after the twin was loaded, because that load parses its document and logs the very
    // message that must be missing here.
    vyrtest::LogCapture log;
    std::unique_ptr<cMesh> pZMesh(mLoader.LoadMesh(W(sZ), 0));
    ASSERT_TRUE(pYMesh && pZMesh) << log.Text();
    // Read from the cache, which remembers the document's up axis.
    EXPECT_FALSE(log.Contains("Reloading")) << log.Text();
    EXPECT_TRUE(mLoader.GetZUp());
    // The tolerance is wider than for single records, since the Z-up mesh has gone through both
    // the text form and the change of axes.
    ExpectSameMesh(pYMesh.get(), pZMesh.get(), 1e-4f, false);
}

TEST_F(ColladaStructureCacheTest, CachesThatHideTheirDepthAreRefusedAndTheDocumentRead)
{
    const std::string sDoc = CopyModel(mDir, "test_cube.dae", "cube.dae");
    const std::string sCache = mDir.File("cube.dae_cache");
    for (const vyrtest::cHiddenDepthXml& c : vyrtest::HiddenDepthXml())
    {
        SCOPED_TRACE(c.mpWhat);
        ASSERT_TRUE(vyrtest::WriteFile(sCache, c.msText));
        vyrtest::LogCapture log;
        // First the cache alone, where the refusal shows as a false result. The message is matched
        // only up to "is nested ", so the rest of the line may differ between the texts.
        Records direct;
        EXPECT_FALSE(direct.Load(mLoader, sCache));
        EXPECT_TRUE(log.Contains("WARNING: Structure cache " + sCache + " is nested "))
            << log.Text();

        // Through the document: the cache is newer, refused, and the document read instead.
        SetFileTime(sDoc, mlNow - 100);
        SetFileTime(sCache, mlNow - 99);
        Records records;
        ASSERT_TRUE(records.Fill(mLoader, sDoc, true)) << log.Text();
        // Exactly one geometry, the document's own: the refused cache must not have added any.
        ASSERT_EQ(records.mvGeometries.size(), 1u);
        EXPECT_TRUE(log.Contains("WARNING: Structure cache '" + sCache +
                                 "' could not be read, reading the document instead\n"))
            << log.Text();
    }
}
