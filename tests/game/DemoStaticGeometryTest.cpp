// The demo map's static geometry in the world: rays from open floor meet the crypt's wooden
// corner post, its metal skirting and a metal ceiling beam where the map puts them, each with
// the physics material its texture's material names (the surface a step or an impact gets).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoRoute.h"
#include "map/MapHelper.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"

using namespace vyr;

TEST(DemoStaticGeometry, TheCryptsPostSkirtingAndBeamsStandWithTheirSurfaces)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin("DemoStart_Crypt"));
    struct cCase
    {
        const char* msWhat;
        cVector3f mvStart;
        cVector3f mvDir;
        float mfDistance;
        const char* msMaterial;
    };
    const std::vector<cCase> vCases = {
        {"wooden corner post", cVector3f(-3, 1, -26.35f), cVector3f(-1, 0, 0), 2.5f, "Wood"},
        {"metal skirting", cVector3f(-4.9f, 0.125f, -28), cVector3f(0, 0, 1), 1.65f, "Metal"},
        {"metal beam overhead", cVector3f(2, 2.5f, -29), cVector3f(0, 1, 0), 0.35f, "Metal"},
    };
    route.menu.Do(
        [&vCases]
        {
            for (const cCase& c : vCases)
            {
                float fDist = -1;
                iPhysicsBody* pBody = nullptr;
                iKazEntity* pEntity = nullptr;
                gpBase->mpMapHelper->GetClosestEntity(c.mvStart, c.mvDir, 5, &fDist, &pBody,
                                                      &pEntity);
                ASSERT_NE(pBody, nullptr) << c.msWhat;
                EXPECT_EQ(pEntity, nullptr) << c.msWhat;
                EXPECT_NEAR(fDist, c.mfDistance, 0.02f) << c.msWhat;
                ASSERT_NE(pBody->GetMaterial(), nullptr) << c.msWhat;
                EXPECT_EQ(std::string(pBody->GetMaterial()->GetName().c_str()), c.msMaterial)
                    << c.msWhat;
            }
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
