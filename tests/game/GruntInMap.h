#pragma once
// A Grunt of the enemy fixtures (grunt_plain.ent) put into whatever map a test plays, through
// the map's own entity creation, and held still: disabled, it neither thinks nor moves, but
// its character body stands where it was put, collides and takes damage.
#include <string>

#include "enemies/Enemy.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"

namespace vyrtest
{
    inline iKazEnemy* AddStillGrunt(cKazMap* apMap, const std::string& asName,
                                    const vyr::cVector3f& avFeet)
    {
        apMap->SetLatestEntity(nullptr);
        apMap->CreateEntity(asName, "grunt_plain.ent", vyr::cMath::MatrixTranslate(avFeet),
                            vyr::cVector3f(1, 1, 1));
        iKazEnemy* pGrunt = dynamic_cast<iKazEnemy*>(apMap->GetLatestEntity());
        if (pGrunt == nullptr || pGrunt->GetCharacterBody() == nullptr)
            return nullptr;
        pGrunt->SetDisabled(true);
        pGrunt->GetCharacterBody()->SetFeetPosition(avFeet, false);
        return pGrunt;
    }

    // Feet at the point, no smoothing; the body's matrices follow at once.
    inline void MoveGrunt(iKazEnemy* apGrunt, const vyr::cVector3f& avFeet)
    {
        apGrunt->GetCharacterBody()->SetFeetPosition(avFeet, false);
        apGrunt->GetCharacterBody()->UpdateMoveMatrix();
    }
} // namespace vyrtest
