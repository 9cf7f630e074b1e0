/*
 * Runs a level object that plays a commentary recording and shows that it is playing. The loader's
 * AfterLoad builds the icon around a model, hands it the mesh, bodies, lights and effects, and
 * leaves it inactive. OnInteract starts or stops the recording through the commentary effect;
 * SetPlayingSound keeps the playing flag, which OnUpdate reads to spin one sub-mesh. A restore
 * goes through the same loader, and LoadFromSaveData then fills in the texts.
 */
#include "map/CommentaryIcon.h"

#include "core/KazBase.h"
#include "core/WorldEffects.h"
#include "engine/Engine.h"
#include "graphics/SubMesh.h"
#include "map/Map.h"
#include "math/Math.h"
#include "math/MathConstants.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "resources/ConfigFile.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/BillBoard.h"
#include "scene/Light.h"
#include "scene/MeshEntity.h"
#include "scene/ParticleSystem.h"
#include "scene/SubMeshEntity.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kPSName = "_commentary_icon_ps";
    // Radians per second: a full turn takes about 2.5 seconds (6.28 / 2.5).
    const float kSpinSpeed = 2.5f;
} // namespace

// The loader makes an icon only while gpBase->mpMapBeingLoaded is set, and this method does not
// set it, so the caller must have a load under way.
iKazEntity* cKazCommentaryIcon_SaveData::CreateEntity(cKazMap* apMap)
{
    if (apMap == nullptr || apMap->GetWorld() == nullptr)
        return nullptr;
    // Cleared first, so a file that yields no icon gives null here and not an entity made earlier.
    apMap->SetLatestEntity(nullptr);
    apMap->GetWorld()->CreateEntity(msName, m_mtxOnLoadTransform, msFileName, mlID, true,
                                    mvOnLoadScale, nullptr, false);
    return apMap->GetLatestEntity();
}

// The playing flag and the spin angle are not stored, so a restored icon starts silent and at
// rest.
VYR_SERIALIZE_BEGIN(cKazCommentaryIcon_SaveData, iKazEntity_SaveData)
VYR_SERIALIZE_VAR(msFileName, eSerializeType_String)
VYR_SERIALIZE_VAR(m_mtxOnLoadTransform, eSerializeType_Matrixf)
VYR_SERIALIZE_VAR(mvOnLoadScale, eSerializeType_Vector3f)
VYR_SERIALIZE_VAR(msTalker, eSerializeType_String)
VYR_SERIALIZE_VAR(msTopic, eSerializeType_String)
VYR_SERIALIZE_VAR(msSoundFile, eSerializeType_String)
VYR_SERIALIZE_END(cKazCommentaryIcon_SaveData)

//------------------------------------------------------------------

cKazCommentaryIcon::cKazCommentaryIcon(const tString& asName, int alID, cKazMap* apMap)
    : iKazEntity(asName, alID, apMap, eKazEntityType_CommentaryIcon), mbPlayingSound(false),
      mvSubMeshRotation(0, 0, 0), mpMeshEntity(nullptr), m_mtxOnLoadTransform(cMatrixf::Identity),
      mvOnLoadScale(1, 1, 1)
{
}

cKazCommentaryIcon::~cKazCommentaryIcon()
{
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (pWorld == nullptr)
        return;
    if (iPhysicsWorld* pPhysics = pWorld->GetPhysicsWorld())
        for (iPhysicsBody* pBody : mvBodies)
            pPhysics->DestroyBody(pBody);
    if (mpMeshEntity)
        pWorld->DestroyMeshEntity(mpMeshEntity);
    for (iLight* pLight : mvLights)
        pWorld->DestroyLight(pLight);
    // A particle system can end by itself, so the world is asked whether it still exists before
    // the pointer is used.
    for (cParticleSystem* pPS : mvParticleSystems)
        if (pPS && pWorld->ParticleSystemExists(pPS))
            pPS->Kill();
    for (cBillboard* pBillboard : mvBillboards)
        pWorld->DestroyBillboard(pBillboard);
}

iPhysicsBody* cKazCommentaryIcon::GetBody(int alIdx)
{
    return alIdx >= 0 && alIdx < GetBodyNum() ? mvBodies[alIdx] : nullptr;
}

iEntity3D* cKazCommentaryIcon::GetAttachEntity()
{
    return mvBodies.empty() ? nullptr : mvBodies[0];
}

tWString cKazCommentaryIcon::GetFocusText()
{
    return cString::To16Char(msTalker + "\n\"" + msTopic + "\"");
}

bool cKazCommentaryIcon::OnInteract(iPhysicsBody*, const cVector3f&)
{
    // The commentary effect streams the recording and calls the icon back when it ends.
    iKazWorldEffects* pEffects = gpBase->mWorldHooks.mpEffects;
    if (mbPlayingSound)
    {
        Log("Commentary stopped from icon %d\n", GetID());
        pEffects->StopCommentary();
    }
    else
    {
        Log("Commentary '%s' by '%s' started from icon %d (%s)\n", msTopic.c_str(),
            msTalker.c_str(), GetID(), msSoundFile.c_str());
        // Starting comes before SetPlayingSound creates the new particle system: an icon that was
        // playing is called back to stop and kills its effect by the shared name, which must not
        // find the new one.
        pEffects->StartCommentary(msTalker, msTopic, msSoundFile, GetID());
    }
    SetPlayingSound(!mbPlayingSound);
    return true;
}

// A repeated call with the same value does nothing, so a second start cannot stack another
// particle system.
void cKazCommentaryIcon::SetPlayingSound(bool abPlaying)
{
    if (abPlaying == mbPlayingSound)
        return;
    // Set before the early returns below, so the flag follows the recording even when no effect
    // can be shown.
    mbPlayingSound = abPlaying;
    cWorld* pWorld = mpMap ? mpMap->GetWorld() : nullptr;
    if (pWorld == nullptr)
        return;
    if (mbPlayingSound)
    {
        cParticleSystem* pPS = pWorld->CreateParticleSystem(kPSName, "ps_commentary_icon.ps",
                                                            cVector3f(1, 1, 1), true);
        if (pPS == nullptr)
            return;
        if (!mvBodies.empty())
            pPS->SetPosition(mvBodies[0]->GetWorldPosition());
        // Saved-map snapshots skip it.
        pPS->SetSaved(false);
    }
    else if (cParticleSystem* pPS = pWorld->GetParticleSystem(kPSName))
    {
        pPS->Kill();
    }
}

void cKazCommentaryIcon::OnUpdate(float afTimeStep)
{
    if (mbPlayingSound)
    {
        mvSubMeshRotation.y += afTimeStep * kSpinSpeed;
    }
    else if (mvSubMeshRotation.y != 0)
    {
        // The current half turn is finished, then the sub-mesh rests at 0.
        mvSubMeshRotation.y = cMath::Wrap(mvSubMeshRotation.y, 0, kfPi) + afTimeStep * kSpinSpeed;
        if (mvSubMeshRotation.y > kfPi)
            mvSubMeshRotation.y = 0;
    }
    if (mpMeshEntity == nullptr)
        return;

    const cMatrixf mtxRot = cMath::MatrixRotate(mvSubMeshRotation, eEulerRotationOrder_XYZ);
    const int lNum = mpMeshEntity->GetSubMeshEntityNum();
    for (int i = 0; i < lNum && i < static_cast<int>(mvSubMeshLocalMatrices.size()); ++i)
    {
        cSubMeshEntity* pSub = mpMeshEntity->GetSubMeshEntity(i);
        // Built from the rest matrix taken by SetupAfterLoad and not from the current one, so
        // turns do not add up from update to update; at angle 0 the sub-mesh is back in its rest
        // pose.
        if (pSub && pSub->GetSubMesh() && pSub->GetSubMesh()->GetName() == msRotateSubMesh)
            pSub->SetMatrix(cMath::MatrixMul(mvSubMeshLocalMatrices[i], mtxRot));
    }
}

// The base class calls this only when the state changes. The particle system of a playing
// recording is not in mvParticleSystems, so it is not switched here.
void cKazCommentaryIcon::OnSetActive(bool abActive)
{
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetActive(abActive);
    if (mpMeshEntity)
    {
        mpMeshEntity->SetActive(abActive);
        mpMeshEntity->SetVisible(abActive);
    }
    KazSetWorldObjectsActive(mvLights, mvParticleSystems, mvBillboards, abActive);
}

void cKazCommentaryIcon::LoadCommentaryFile(const tString& asFile)
{
    const tString sFile = cString::SetFileExt(asFile, "comment");
    cResources* pResources = gpBase->mpEngine->GetResources();
    iXmlDocument* pDoc = pResources->LoadXmlDocument(sFile);
    if (pDoc == nullptr)
    {
        Error("Could not load commentary file '%s'\n", sFile.c_str());
        return;
    }
    ReadCommentary(pDoc);
    pResources->DestroyXmlDocument(pDoc);
}

// A missing attribute gives an empty string, which replaces the earlier value.
void cKazCommentaryIcon::ReadCommentary(const cXmlElement* apFile)
{
    msTalker = apFile->GetAttributeString("Talker", "");
    msTopic = apFile->GetAttributeString("Topic", "");
    msSoundFile = apFile->GetAttributeString("SoundFile", "");
}

// Takes the rest matrices, so it must run before OnUpdate first turns the sub-mesh; a call during
// a spin would store the turned matrix as the rest pose. Entry i belongs to sub-mesh entity i.
void cKazCommentaryIcon::SetupAfterLoad(cWorld*)
{
    mvSubMeshLocalMatrices.clear();
    if (mpMeshEntity == nullptr)
        return;
    const int lNum = mpMeshEntity->GetSubMeshEntityNum();
    for (int i = 0; i < lNum; ++i)
        mvSubMeshLocalMatrices.push_back(mpMeshEntity->GetSubMeshEntity(i)->GetLocalMatrix());
}

iKazEntity_SaveData* cKazCommentaryIcon::CreateSaveData()
{
    return new cKazCommentaryIcon_SaveData();
}

void cKazCommentaryIcon::SaveToSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SaveToSaveData(apSaveData);
    cKazCommentaryIcon_SaveData* pData = static_cast<cKazCommentaryIcon_SaveData*>(apSaveData);
    pData->msFileName = msFileName;
    pData->m_mtxOnLoadTransform = m_mtxOnLoadTransform;
    pData->mvOnLoadScale = mvOnLoadScale;
    pData->msTalker = msTalker;
    pData->msTopic = msTopic;
    pData->msSoundFile = msSoundFile;
}

// The file name and the name of the sub-mesh to spin are not read here: the loader has already set
// both.
void cKazCommentaryIcon::LoadFromSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::LoadFromSaveData(apSaveData);
    cKazCommentaryIcon_SaveData* pData = static_cast<cKazCommentaryIcon_SaveData*>(apSaveData);
    m_mtxOnLoadTransform = pData->m_mtxOnLoadTransform;
    mvOnLoadScale = pData->mvOnLoadScale;
    msTalker = pData->msTalker;
    msTopic = pData->msTopic;
    msSoundFile = pData->msSoundFile;
}

void cKazCommentaryIcon::SetupSaveData(iKazEntity_SaveData* apSaveData)
{
    iKazEntity::SetupSaveData(apSaveData);
}

//------------------------------------------------------------------

cKazCommentaryIconLoader::cKazCommentaryIconLoader(const tString& asName)
    : cEntityLoader_Object(asName), mfDefaultMaxFocusDist(0)
{
    // Falls back to 0 when the setting is absent; AfterLoad puts it in place of the base class's
    // distance of 2.
    mfDefaultMaxFocusDist = gpBase->mpSettings->mpGameConfig->GetFloat(
        "Player_Interaction", "Commentary_MaxFocusDist", 0);
}

void cKazCommentaryIconLoader::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}

// Runs once the mesh and bodies exist. The icon takes over the loader's pointers and gives the
// objects back in its destructor.
void cKazCommentaryIconLoader::AfterLoad(cXmlElement*, const cMatrixf& a_mtxTransform,
                                         cWorld* apWorld, cResourceVarsObject* apInstanceVars)
{
    cKazMap* pMap = gpBase->mpMapBeingLoaded;
    // The icon relies on a model and a first body.
    if (pMap == nullptr || mpEntity == nullptr)
        return;
    if (mvBodies.empty())
    {
        Error("Commentary icon file '%s' has no body; no icon is made\n", msFileName.c_str());
        return;
    }

    cKazCommentaryIcon* pIcon = new cKazCommentaryIcon(mpEntity->GetName(), mlID, pMap);
    pIcon->msFileName = msFileName;
    pIcon->m_mtxOnLoadTransform = a_mtxTransform;
    pIcon->mvOnLoadScale = mvScale;
    pIcon->mvBodies = mvBodies;
    pIcon->mvLights = mvLights;
    pIcon->mvParticleSystems = mvParticleSystems;
    pIcon->mvBillboards = mvBillboards;
    pIcon->mpMeshEntity = mpEntity;
    pIcon->SetMaxFocusDistance(mfDefaultMaxFocusDist);
    for (iPhysicsBody* pBody : mvBodies)
        pBody->SetUserData(pIcon);
    pIcon->msRotateSubMesh = GetVarString("RotateSubMesh", "");
    // Null on a restore from a save; the texts then come from LoadFromSaveData.
    if (apInstanceVars)
        pIcon->LoadCommentaryFile(apInstanceVars->GetVarString("File", ""));
    pIcon->SetupAfterLoad(apWorld);
    pMap->AddEntity(pIcon);
    // Comes last because it reaches the bodies, mesh and lights set above. The base constructor
    // starts active, so this is a real change and OnSetActive switches them all off.
    pIcon->SetActive(false);
}
