#include "core/ModelCache.h"

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Animation.h"
#include "graphics/Mesh.h"
#include "graphics/Texture.h"
#include "resources/AnimationManager.h"
#include "resources/MeshManager.h"
#include "resources/Resources.h"
#include "resources/TextureManager.h"

using namespace vyr;

void cKazModelCache::Destroy()
{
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
