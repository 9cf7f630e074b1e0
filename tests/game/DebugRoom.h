#pragma once
// The game started at once in a fixture map for the debug tools' tests, and the toolbar's
// widgets found by their text.
#include <string>

#include "GameHarness.h"
#include "MenuDriver.h"
#include "control/DebugHandler.h"
#include "gui/GuiSet.h"
#include "gui/Widget.h"
#include "gui/WidgetButton.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "system/String.h"

namespace vyrtest
{
    // test_a (or the given map of the fixture content) with the menus off; the toolbar is
    // built only with abDebugMenu.
    inline ::testing::AssertionResult BootDebugGame(cGameHarness& aGame, bool abDebugMenu,
                                                    const std::string& asMap = "test_a.map",
                                                    const std::string& asFolder = "test/game/",
                                                    const std::string& asStartPos = "PlayerStart_A")
    {
        aGame.SetConfigKey("config/default_main_settings.cfg", "Main", "LoadDebugMenu",
                           abDebugMenu ? "true" : "false");
        return aGame.BootAtMap(asFolder, asMap, asStartPos);
    }

    // Pixels of the rectangle near white: the debug overlay's text.
    inline int WhitePixels(const cFrame& aFrame, int alX0, int alY0, int alX1, int alY1)
    {
        int lCount = 0;
        for (int y = alY0; y < alY1; ++y)
            for (int x = alX0; x < alX1; ++x)
            {
                const unsigned char* pPixel = aFrame.At(x, y);
                lCount += pPixel[0] > 200 && pPixel[1] > 200 && pPixel[2] > 200;
            }
        return lCount;
    }

    inline cKazDebugHandler* Debug()
    {
        return gpBase->mpDebugHandler;
    }

    inline cKazMap* CurrentMap()
    {
        return gpBase->mpMapHandler->GetCurrentMap();
    }

    // The first widget of the debug set with the text whose type is T.
    template <class T> T* FindDebugWidget(const wchar_t* asText)
    {
        vyr::cGuiSet* pSet = Debug()->GetGuiSet();
        if (pSet == nullptr)
            return nullptr;
        for (vyr::iWidget* pWidget : pSet->GetWidgets())
            if (pWidget->GetText() == asText)
                if (T* pTyped = dynamic_cast<T*>(pWidget))
                    return pTyped;
        return nullptr;
    }

    // A click on the debug set's button with the text, as the player gives it.
    inline void ClickDebugButton(cMenuDriver& aMenu, const wchar_t* asText)
    {
        aMenu.Click([asText] { return FindDebugWidget<vyr::cWidgetButton>(asText); },
                    vyr::cString::To8Char(asText));
    }
} // namespace vyrtest
