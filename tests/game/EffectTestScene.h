#pragma once
// What the overlay and post-effect tests look at: the map view through a still camera of the
// test's own (the player's falls while it settles), with a lit box right in front of it.
#include <gtest/gtest.h>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Color.h"
#include "map/Map.h"
#include "map/MapHandler.h"
#include "scene/Scene.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/Viewport.h"
#include "scene/World.h"

namespace vyrtest
{
    // The box (null after a logged failure) at afDistance along the view, lit from the camera.
    inline vyr::cMeshEntity* ShowBoxInFrontOfACamera(float afDistance)
    {
        cKazMap* pMap = gpBase->mpMapHandler->GetCurrentMap();
        vyr::cCamera* pCamera =
            gpBase->mpEngine->GetScene()->CreateCamera(vyr::eCameraMoveMode_Fly);
        pCamera->SetPosition(vyr::cVector3f(0, 1, 0));
        vyr::cMesh* pMesh =
            gpBase->mpEngine->GetResources()->GetMeshManager()->CreateMesh("fixture_pillar.dae");
        if (pMap == nullptr || pCamera == nullptr || pMesh == nullptr)
        {
            ADD_FAILURE() << "no map, camera or box mesh";
            return nullptr;
        }
        gpBase->mpMapHandler->GetViewport()->SetCamera(pCamera);
        vyr::cWorld* pWorld = pMap->GetWorld();
        vyr::cMeshEntity* pBox = pWorld->CreateMeshEntity("EffectTestBox", pMesh, false);
        pBox->SetPosition(pCamera->GetPosition() + pCamera->GetForward() * afDistance);
        vyr::iLight* pLight = pWorld->CreateLightPoint("EffectTestLight", "", false);
        pLight->SetDiffuseColor(vyr::cColor(1, 1));
        pLight->SetRadius(afDistance * 4);
        pLight->SetPosition(pCamera->GetPosition() + vyr::cVector3f(0.3f, 0.5f, 0));
        return pBox;
    }
} // namespace vyrtest
