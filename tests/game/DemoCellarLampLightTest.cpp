// The room light the cellar's lamp drives over the cellar's north end, as the renderer takes
// it: while the lamp is unlit the light has no colour and no frame draws it; lit, every frame
// does, in the lamp's own colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DemoRoute.h"
#include "graphics/Renderer.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "scene/Light.h"
#include "scene/World.h"

using namespace vyr;

namespace
{
    iLight* RoomLight()
    {
        cWorld* pWorld = gpBase->mpMapHandler->GetCurrentMap()->GetWorld();
        cLightListIterator it = pWorld->GetLightIterator();
        while (it.HasNext())
        {
            iLight* pLight = it.Next();
            if (pLight->GetName() == "cellar_lamp_room")
                return pLight;
        }
        return nullptr;
    }

    // Whether the renderer took the light into the frame just drawn.
    bool DrawnLastFrame(iLight* apLight)
    {
        return apLight->mlRenderFrameCount >= iRenderer::mlRenderFrameCount - 1;
    }
} // namespace

TEST(DemoCellarLamp, ItsRoomLightIsDrawnOnlyOnceTheLampIsLit)
{
    vyrtest::cDemoRoute route;
    ASSERT_TRUE(route.Begin());
    vyrtest::cMenuDriver& menu = route.menu;
    // The north end and the light's reach ahead, in the middle of the view.
    vyrtest::LookAt(menu, route.mouse, cVector3f(0.6f, 1.3f, -11.8f));
    menu.Wait(10);
    menu.Do(
        []
        {
            iLight* pLight = RoomLight();
            ASSERT_NE(pLight, nullptr);
            EXPECT_FALSE(pLight->IsVisible()) << "the unlit lamp's light counts as shining";
            EXPECT_FALSE(DrawnLastFrame(pLight)) << "the unlit lamp's light is drawn";
            gpBase->mpMapHandler->GetCurrentMap()->RunScript(
                "SetLampLit(\"lamp_1\", true, false);");
        });
    menu.Wait(10);
    menu.Do(
        []
        {
            iLight* pLight = RoomLight();
            ASSERT_NE(pLight, nullptr);
            EXPECT_TRUE(pLight->IsVisible());
            EXPECT_TRUE(DrawnLastFrame(pLight)) << "the lit lamp's light is not drawn";
            const cColor color = pLight->GetDiffuseColor();
            EXPECT_NEAR(color.r, 1.0f, 1e-4f);
            EXPECT_NEAR(color.g, 0.8f, 1e-4f);
            EXPECT_NEAR(color.b, 0.5f, 1e-4f);
            EXPECT_NEAR(color.a, 1.0f, 1e-4f) << "the lit light's specular";
        });
    ASSERT_TRUE(route.Run());
    EXPECT_EQ(route.ErrorLines(), "");
}
