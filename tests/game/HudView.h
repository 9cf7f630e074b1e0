#pragma once
// A viewport of the test's own showing the game's HUD set over a black backdrop drawn every
// frame, for HUD tests that run without a map (no map, no game view).
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "engine/Updateable.h"
#include "engine/Updater.h"
#include "gui/Gui.h"
#include "gui/GuiSet.h"
#include "scene/Scene.h"
#include "scene/Viewport.h"

namespace vyrtest
{
    class cHudView : public vyr::iUpdateable
    {
    public:
        cHudView() : iUpdateable("TestHudView") {}

        void Show()
        {
            vyr::cViewport* pView = gpBase->mpEngine->GetScene()->CreateViewport(nullptr, nullptr);
            pView->AddGuiSet(gpBase->mpGameHudSet);
            pView->SetActive(true);
            pView->SetVisible(true);
            mpBlack = gpBase->mpEngine->GetGui()->CreateGfxFilledRect(vyr::cColor(0, 1),
                                                                      vyr::eGuiMaterial_Diffuse);
            gpBase->mpEngine->GetUpdater()->AddGlobalUpdate(this);
        }

        void OnDraw(float) override
        {
            gpBase->mpGameHudSet->DrawGfx(mpBlack, vyr::cVector3f(0, 0, -100),
                                          vyr::cVector2f(800, 600), vyr::cColor(0, 1));
        }

        vyr::cGuiGfxElement* mpBlack = nullptr;
    };
} // namespace vyrtest
