// The entity file loader's engine part: the mesh and its sub-meshes, animations, the world
// entities of the file, bones taking children, the game's hooks around a load and the user
// variables that name the entity's type.
#include "resources/EntityLoader_Object.h"

#include <string>
#include <vector>

#include "EntityLoaderTestWorld.h"
#include "NearMatchers.h"
#include "graphics/BoneState.h"
#include "graphics/Mesh.h"
#include "math/Math.h"
#include "scene/AnimationState.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/Node3D.h"
#include "scene/SubMeshEntity.h"

using namespace vyr;
using vyrtest::IsNear;

namespace
{
    // Records the hooks with what the loader holds at each.
    class cTestObjectLoader : public cEntityLoader_Object
    {
    public:
        cTestObjectLoader() : cEntityLoader_Object("TestObject") {}

        void BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                        cResourceVarsObject* apInstanceVars) override
        {
            mvHooks.push_back("before");
            mpBeforeVars = apInstanceVars;
        }
        void AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) override
        {
            mvHooks.push_back("after:" + msEntityType + "/" + msEntitySubType + ":" +
                              (mpEntity != nullptr ? "entity" : "none"));
        }
        void LoadFailed(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) override
        {
            mvHooks.push_back("failed");
        }

        std::vector<std::string> mvHooks;
        cResourceVarsObject* mpBeforeVars = nullptr;
    };

    class EntityLoaderTest : public entitytest::EntityTestWorld
    {
    protected:
        void SetUp() override
        {
            CopyContent("test/models/test_cube.dae", "cube.dae");
            CopyContent("test/models/test_hierarchy.dae", "hierarchy.dae");
            CopyContent("test/models/test_skinned.dae", "walker.dae");
            for (const char* sFile :
                 {"test_checker.tga", "test_checker.mat", "test_skin.tga", "test_skin.mat"})
                CopyContent(std::string("test/models/") + sFile, sFile);
            MakeWorld(true);
        }

        // Writes the entity file into the test folder and loads it with the test loader.
        iEntity3D* Load(const std::string& asXml,
                        const cMatrixf& a_mtxTransform = cMatrixf::Identity,
                        const cVector3f& avScale = cVector3f(1, 1, 1),
                        const std::string& asName = "thing",
                        const std::string& asFile = "thing.ent")
        {
            cXmlElement* pRoot = Parse(asXml, asFile);
            return mLoader.Load(asName, 3, true, pRoot, a_mtxTransform, avScale, mpWorld, asFile,
                                vyrtest::W(mDir.File(asFile)), &mInstanceVars);
        }

        cTestObjectLoader mLoader;
        cResourceVarsObject mInstanceVars;
    };

    const char* kTypes = "<UserDefinedVariables EntityType=\"TestObject\" EntitySubType=\"Box\">"
                         "<Var Name=\"Health\" Value=\"40\"/></UserDefinedVariables>";

    std::string Entity(const std::string& asModelData, const std::string& asRest = kTypes)
    {
        return "<Entity><ModelData>" + asModelData + "</ModelData>" + asRest + "</Entity>";
    }
} // namespace

//------------------------------------------------------------------
// Mesh and sub-meshes

TEST_F(EntityLoaderTest, AMeshOnlyEntityIsPlacedAtTheTransform)
{
    const cMatrixf mtxTransform =
        cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(5, 0, -2)), cMath::MatrixRotateY(0.5f));
    iEntity3D* pEntity =
        Load(Entity("<Mesh Filename=\"cube.dae\"/>"), mtxTransform, cVector3f(2, 2, 2));
    ASSERT_NE(pEntity, nullptr) << mLog.Text();
    EXPECT_EQ(pEntity, mLoader.mpEntity);
    ASSERT_NE(mLoader.mpMesh, nullptr);
    EXPECT_EQ(mLoader.mpEntity->GetMesh(), mLoader.mpMesh);
    EXPECT_EQ(pEntity->GetName(), "thing");
    // Without a skeleton the scale is not part of the entity's matrix.
    EXPECT_THAT(pEntity->GetWorldMatrix(), IsNear(mtxTransform, 1e-5f));
    EXPECT_EQ(mLoader.mlID, 3);
    EXPECT_TRUE(mLoader.mbActive);
    EXPECT_EQ(mLoader.mvScale, cVector3f(2, 2, 2));
    EXPECT_EQ(mLoader.msFileName, "thing.ent");
    EXPECT_EQ(mLoader.msEntityType, "TestObject");
    EXPECT_EQ(mLoader.msEntitySubType, "Box");
    EXPECT_EQ(mLoader.GetVarInt("Health", 0), 40);
    EXPECT_TRUE(mLoader.mvBodies.empty());
    EXPECT_TRUE(mLoader.mvLights.empty());
    // Every sub-mesh casts shadows.
    ASSERT_EQ(mLoader.mpEntity->GetSubMeshEntityNum(), 1);
    EXPECT_TRUE(mLoader.mpEntity->GetSubMeshEntity(0)->GetRenderFlags() &
                eRenderableFlag_ShadowCaster);
    EXPECT_EQ(mLoader.mvHooks, (std::vector<std::string>{"before", "after:TestObject/Box:entity"}));
    EXPECT_EQ(mLoader.mpBeforeVars, &mInstanceVars);
}
