/*
 * Takes an extra user on loaded resources and records each one taken, so that Destroy can give
 * back exactly as many. Create walks the texture manager first, then the mesh entities that the
 * source hook reports for the current map. A second Create without a Destroy adds further users
 * and entries, which still balance.
 */
#include "core/ModelCache.h"

#include <unordered_set>

#include "core/KazBase.h"
#include "core/ModelCacheSource.h"
#include "engine/Engine.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "graphics/Texture.h"
#include "resources/AnimationManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"
#include "scene/AnimationState.h"
#include "scene/MeshEntity.h"

using namespace vyr;

void cKazModelCache::Create()
{
    iKazModelCacheSource* pSource = gpBase->mCoreHooks.mpModelCacheSource;
    if (!pSource->HasCurrentMap())
        return;

    cResources* pResources = gpBase->mpEngine->GetResources();
    cResourceBaseIterator it = pResources->GetTextureManager()->GetResourceBaseIterator();
    while (it.HasNext())
    {
        iTexture* pTexture = static_cast<iTexture*>(it.Next());
        pTexture->IncUserCount();
        mvTextures.push_back(pTexture);
    }

    std::vector<cMeshEntity*> vMeshEntities;
    pSource->GetCurrentMapMeshEntities(vMeshEntities);
    // The textures taken above stay held even when the map has no mesh entities.
    if (vMeshEntities.empty())
        return;
    // An animation state made from the animation manager's animation holds a user of it; the
    // mesh's own animations belong to the mesh.
    std::unordered_set<iResourceBase*> setManaged;
    cResourceBaseIterator animIt = pResources->GetAnimationManager()->GetResourceBaseIterator();
    while (animIt.HasNext())
        setManaged.insert(animIt.Next());
    for (cMeshEntity* pMeshEntity : vMeshEntities)
    {
        if (pMeshEntity->GetMesh() == nullptr)
            continue;
        // Counted per entity, not per mesh: two entities sharing one mesh add two users and two
        // entries, and Destroy later releases it twice.
        pMeshEntity->GetMesh()->IncUserCount();
        mvMeshes.push_back(pMeshEntity->GetMesh());
        for (int i = 0; i < pMeshEntity->GetAnimationStateNum(); ++i)
        {
            cAnimation* pAnimation = pMeshEntity->GetAnimationState(i)->GetAnimation();
            // An animation outside the manager's set is skipped, since Destroy hands every listed
            // one to that manager.
            if (pAnimation == nullptr || setManaged.count(pAnimation) == 0)
                continue;
            pAnimation->IncUserCount();
            mvAnimations.push_back(pAnimation);
        }
    }
}

void cKazModelCache::Destroy()
{
    // Leaving early keeps an empty cache from touching the engine, which matters because the
    // destructor also comes through here.
    if (mvMeshes.empty() && mvAnimations.empty() && mvTextures.empty())
        return;
    cResources* pResources = gpBase->mpEngine->GetResources();
    for (cMesh* pMesh : mvMeshes)
        pResources->GetMeshManager()->Destroy(pMesh);
    for (cAnimation* pAnimation : mvAnimations)
        pResources->GetAnimationManager()->Destroy(pAnimation);
    for (iTexture* pTexture : mvTextures)
        pResources->GetTextureManager()->Destroy(pTexture);
    mvMeshes.clear();
    mvAnimations.clear();
    mvTextures.clear();
}
