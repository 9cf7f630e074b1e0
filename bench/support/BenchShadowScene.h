#pragma once
// What the shadowed-spot display benchmarks add to the shared scene: spot lights looking
// straight down with medium shadow maps.
#include <memory>

#include "BenchScene.h"
#include "math/Math.h"
#include "scene/LightSpot.h"
#include "system/String.h"

namespace vyrbench
{
    // A spot light at the position looking straight down, casting shadows into a medium map.
    inline std::unique_ptr<vyr::cLightSpot> MakeDownwardSpot(const vyr::tString& asName,
                                                             const vyr::cVector3f& avPosition,
                                                             float afRadius, float afFovDegrees,
                                                             const vyr::cColor& aDiffuse)
    {
        auto pSpot = std::make_unique<vyr::cLightSpot>(asName, nullptr);
        pSpot->SetDiffuseColor(aDiffuse);
        pSpot->SetRadius(afRadius);
        pSpot->SetFOV(vyr::cMath::ToRad(afFovDegrees));
        pSpot->SetCastShadows(true);
        pSpot->SetShadowMapResolution(vyr::eShadowMapResolution_Medium);
        pSpot->SetMatrix(
            vyr::cMath::MatrixMul(vyr::cMath::MatrixTranslate(avPosition),
                                  vyr::cMath::MatrixRotateX(-vyr::cMath::ToRad(90.0f))));
        return pSpot;
    }
} // namespace vyrbench
