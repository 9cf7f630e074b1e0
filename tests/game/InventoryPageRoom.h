#pragma once
// The item fixture map with the inventory page opened the player's way (the inventory key),
// and what the page tests read and do on it: give plain test items, find the window pixel of
// a point of the page, of a slot or a widget, and move, press and let go of the real mouse.
#include <SDL.h>

#include <string>

#include "ItemRoom.h"
#include "MenuDriver.h"
#include "TheoraFixture.h"
#include "graphics/Mesh.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/World.h"
#include "engine/Engine.h"
#include "engine/Updater.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "gui/GuiSet.h"
#include "gui/WidgetImage.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryScreen.h"
#include "inventory/InventorySlot.h"

namespace vyrtest
{
    // An entry of the "Inventory" category in the running language.
    inline std::wstring InventoryText(const char* asEntry)
    {
        return gpBase->mpEngine->GetResources()->Translate("Inventory", asEntry);
    }

    class cInventoryPage
    {
    public:
        // The window size goes into the default main settings before the boot.
        ::testing::AssertionResult Boot(int alWidth = 800, int alHeight = 600)
        {
            mItems.mGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Width",
                                      std::to_string(alWidth));
            mItems.mGame.SetConfigKey("config/default_main_settings.cfg", "Screen", "Height",
                                      std::to_string(alHeight));
            ::testing::AssertionResult booted = mItems.Boot();
            if (booted && Screen() == nullptr)
                return ::testing::AssertionFailure()
                       << "the game started without an inventory page";
            return booted;
        }
        cGameHarness& Game() { return mItems.mGame; }

        // Before the boot: a folder the game searches, holding a voice line
        // ("inventory_test_voice.ogg"; streamed sounds are Vorbis files). It plays in real time
        // while a busy machine may take seconds a frame, so it outlasts any wait of the tests.
        void AddVoiceFile()
        {
            const std::string sCfg = Game().File("config/resources.cfg");
            std::string sText = ReadFile(sCfg);
            const size_t lEnd = sText.find("</Resources>");
            ASSERT_NE(lEnd, std::string::npos);
            sText.insert(lEnd, "  <Directory Path=\"/testsounds\" AddSubDirs=\"false\" />\n");
            ASSERT_TRUE(WriteFile(sCfg, sText));
            Game().Write("testsounds/.keep", "");
            ASSERT_TRUE(WriteVorbisOgg(Game().File("testsounds/inventory_test_voice.ogg"), 90));
        }

        // The fixture map is dark: a lit wall in front of the eyes gives the page a view to
        // capture.
        static void LightUpTheView()
        {
            cKazMap* pMap = cItemRoom::Map();
            vyr::cMesh* pMesh = gpBase->mpEngine->GetResources()->GetMeshManager()->CreateMesh(
                "fixture_pillar.dae");
            ASSERT_NE(pMesh, nullptr);
            vyr::cCamera* pCamera = gpBase->mpPlayer->GetCamera();
            vyr::cMeshEntity* pWall = pMap->GetWorld()->CreateMeshEntity("page_wall", pMesh, false);
            vyr::cMatrixf mtx = vyr::cMath::MatrixScale(vyr::cVector3f(60, 60, 60));
            // A 30 m cube whose centre is far enough that the eyes stay outside it.
            mtx.SetTranslation(pCamera->GetPosition() + pCamera->GetForward() * 30);
            pWall->SetMatrix(mtx);
            vyr::iLight* pLight = pMap->GetWorld()->CreateLightPoint("page_light", "", false);
            pLight->SetDiffuseColor(vyr::cColor(1, 1));
            pLight->SetRadius(60);
            pLight->SetPosition(pCamera->GetPosition());
        }

        static cKazInventory* Inv() { return gpBase->mpInventory; }
        static cKazInventoryScreen* Screen() { return gpBase->mpInventory->GetScreen(); }
        static std::string Container()
        {
            return gpBase->mpEngine->GetUpdater()->GetCurrentContainerName();
        }
        static bool FullyOpen() { return Container() == "Inventory" && Inv()->mfAlpha >= 1; }

        // One of the generated plain images ("red", "green", "blue", "oil") under the sub type
        // "inv_" + colour unless given.
        static cKazInventory_Item* Give(const std::string& asName, eKazItemType aType,
                                        const std::string& asImage, float afAmount = 1,
                                        const std::string& asSubType = "")
        {
            return Inv()->AddItem(asName, aType, asSubType.empty() ? "inv_" + asImage : asSubType,
                                  "inventory_test_" + asImage + ".tga", afAmount, "", "");
        }

        // A point of the page (the set's virtual units) in window pixels.
        static void PagePixel(float afX, float afY, int& alX, int& alY)
        {
            vyr::cGuiSet* pSet = Screen()->GetGuiSet();
            const vyr::cVector2f vScreen =
                gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat();
            alX = (int)((afX + pSet->GetVirtualOffset().x) * vScreen.x / pSet->GetVirtualSize().x);
            alY = (int)((afY + pSet->GetVirtualOffset().y) * vScreen.y / pSet->GetVirtualSize().y);
        }
        static void WidgetPixel(vyr::iWidget* apWidget, int& alX, int& alY)
        {
            cMenuDriver::WidgetCentre(apWidget, alX, alY);
        }
        static void SlotPixel(int alSlot, int& alX, int& alY)
        {
            WidgetPixel(Inv()->mvSlots[alSlot]->GetWidget(), alX, alY);
        }

        static void MoveTo(int alX, int alY) { cGameHarness::PushMouseMotion(alX, alY, 0, 0); }
        static void Button(bool abDown, int alX, int alY)
        {
            cGameHarness::PushMouseButton(SDL_BUTTON_LEFT, abDown, alX, alY);
        }

        cItemRoom mItems;
    };
} // namespace vyrtest
