/*
 * Keeps a square of particle systems around the player by reusing one list of positions. Start
 * reads and checks the settings, then replaces the old field with a new one; from then on Update
 * moves each position that has left the square to the opposite side and gives it a new system. The
 * world owns the particle systems, so a stored pointer is checked with ParticleSystemExists before
 * it is used.
 */
#include "player/PlayerHelper_SpawnPS.h"

#include <cmath>

#include "core/KazBase.h"
#include "engine/Engine.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "player/Player.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleSystem.h"
#include "scene/World.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    cWorld* CurrentWorld()
    {
        cKazMap* pMap = iKazPlayerHelper::CurrentMap();
        return pMap ? pMap->GetWorld() : nullptr;
    }

    // Cells per side of the field; bounded so a hostile file cannot ask for millions.
    const float kMaxCellsPerSide = 64;
} // namespace

cKazPlayerSpawnPS::cKazPlayerSpawnPS(cKazPlayer* apPlayer)
    : iKazPlayerHelper(apPlayer, "KazPlayerSpawnPS"), mbActive(false), mfHeightFromFeet(0),
      mfHeightAddMin(0), mfHeightAddMax(0), mfDensity(0), mfRadius(0), mColor(0, 0, 0, 1),
      mbFadePS(true), mfPSMinFadeStart(0), mfPSMinFadeEnd(0), mfPSMaxFadeStart(0), mfPSMaxFadeEnd(0)
{
}

// The settings stay loaded, but nothing moves until the next Start. Without a world the pointers
// cannot be checked, so the list is just dropped.
void cKazPlayerSpawnPS::Reset()
{
    mbActive = false;
    msFile = "";
    if (cWorld* pWorld = CurrentWorld())
    {
        for (cKazPlayerSpawnPS_SpawnPos& pos : mvSpawnPos)
            if (pos.mpPS && pWorld->ParticleSystemExists(pos.mpPS))
                pWorld->DestroyParticleSystem(pos.mpPS);
    }
    mvSpawnPos.clear();
}

bool cKazPlayerSpawnPS::Start(const tString& asFile)
{
    // Comes first: a file that fails leaves a running field as it was, and the layout in
    // RespawnAll needs the new density and radius.
    if (!LoadSpawnPSFile(asFile))
        return false;
    msFile = asFile;
    mbActive = true;
    RespawnAll();
    return true;
}

void cKazPlayerSpawnPS::RespawnAll()
{
    DestroyAllSpawnPoints();
    GenerateAllSpawnPos();
}

bool cKazPlayerSpawnPS::LoadSpawnPSFile(const tString& asFile)
{
    const tString sName = cString::SetFileExt(asFile, "sps");
    cResources* pResources = gpBase->mpEngine ? gpBase->mpEngine->GetResources() : nullptr;
    iXmlDocument* pDoc = pResources ? pResources->LoadXmlDocument(sName) : nullptr;
    if (pDoc == nullptr)
    {
        Error("Could not load sps file: '%s'\n", sName.c_str());
        return false;
    }
    // The result is kept in a variable because the document has to be destroyed on success and on
    // failure alike.
    const bool bOk = ReadSettings(pDoc, sName);
    pResources->DestroyXmlDocument(pDoc);
    return bOk;
}

bool cKazPlayerSpawnPS::ReadSettings(cXmlElement* apRoot, const tString& asName)
{
    // Held in locals until checked, so a rejected file changes no member. Density counts cells per
    // unit of length: Radius 8 and Density 2 give 2 * 8 * 2 = 32 cells a side, or 1024 systems. A
    // missing attribute reads as 0 and is rejected, and the form !(x > 0) turns away NaN as well.
    const float fDensity = apRoot->GetAttributeFloat("Density", 0);
    const float fRadius = apRoot->GetAttributeFloat("Radius", 0);
    // The field has 2 * Radius * Density cells a side: a density or radius that is not a
    // finite positive number, or a field too large to build, would hang or flood the world.
    if (!(fDensity > 0) || !(fRadius > 0) || !std::isfinite(fDensity) || !std::isfinite(fRadius) ||
        2 * fRadius * fDensity > kMaxCellsPerSide)
    {
        Error("Sps file '%s' has Density %g and Radius %g: both must be above 0 and give at "
              "most %d cells a side\n",
              asName.c_str(), fDensity, fRadius, static_cast<int>(kMaxCellsPerSide));
        return false;
    }
    msParticleSystem = apRoot->GetAttributeString("ParticleSystem", "");
    mfHeightFromFeet = apRoot->GetAttributeFloat("HeightFromFeet", 0);
    mfHeightAddMin = apRoot->GetAttributeFloat("HeightAddMin", 0);
    mfHeightAddMax = apRoot->GetAttributeFloat("HeightAddMax", 0);
    mfDensity = fDensity;
    mfRadius = fRadius;
    mColor = apRoot->GetAttributeColor("PSColor", cColor(0, 0, 0, 1));
    mbFadePS = apRoot->GetAttributeBool("FadePS", true);
    mfPSMinFadeStart = apRoot->GetAttributeFloat("PSMinFadeStart", 0);
    mfPSMinFadeEnd = apRoot->GetAttributeFloat("PSMinFadeEnd", 0);
    mfPSMaxFadeStart = apRoot->GetAttributeFloat("PSMaxFadeStart", 0);
    mfPSMaxFadeEnd = apRoot->GetAttributeFloat("PSMaxFadeEnd", 0);
    return true;
}

// Null when there is no world or the system cannot be made; both callers have to cope with that.
cParticleSystem* cKazPlayerSpawnPS::CreatePS(const cKazPlayerSpawnPS_SpawnPos& aPos)
{
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr)
        return nullptr;
    cParticleSystem* pPS =
        pWorld->CreateParticleSystem("SpawnPS", msParticleSystem, cVector3f(1, 1, 1), true);
    if (pPS == nullptr)
        return nullptr;
    pPS->SetPosition(aPos.mvPos);
    pPS->mbFadeAtDistance = mbFadePS;
    pPS->mfMinFadeDistanceStart = mfPSMinFadeStart;
    pPS->mfMinFadeDistanceEnd = mfPSMinFadeEnd;
    pPS->mfMaxFadeDistanceStart = mfPSMaxFadeStart;
    pPS->mfMaxFadeDistanceEnd = mfPSMaxFadeEnd;
    pPS->mColor = mColor;
    return pPS;
}

void cKazPlayerSpawnPS::GenerateAllSpawnPos()
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    // The density is 0 until a file has been read, and the cell size below divides by it.
    if (pBody == nullptr || !(mfDensity > 0))
        return;
    const cVector3f vFeet = pBody->GetFeetPosition();
    // Positions start half a cell inside the edge. Radius 2 and Density 2 give cells of 0.5 and
    // the values -1.75, -1.25 and so on up to 1.75, eight a side.
    const float fCell = 1 / mfDensity;
    const float fStart = -mfRadius + 0.5f * fCell;
    for (float z = fStart; z < mfRadius; z += fCell)
    {
        for (float x = fStart; x < mfRadius; x += fCell)
        {
            // A shift of at most 0.2 cell keeps neighbours at least 0.6 cell apart along an axis
            // and the outermost ones inside the square.
            const cVector3f vJitter =
                cMath::RandRectVector3f(cVector3f(-0.2f * fCell, 0, -0.2f * fCell),
                                        cVector3f(0.2f * fCell, 0, 0.2f * fCell));
            cKazPlayerSpawnPS_SpawnPos pos;
            pos.mvLocalPos = cVector3f(
                x + vJitter.x, mfHeightFromFeet + cMath::RandRectf(mfHeightAddMin, mfHeightAddMax),
                z + vJitter.z);
            pos.mvPos = vFeet + pos.mvLocalPos;
            pos.mpPS = CreatePS(pos);
            // A position whose system could not be made is left out, so the field may hold fewer
            // entries than cells.
            if (pos.mpPS)
                mvSpawnPos.push_back(pos);
        }
    }
}

void cKazPlayerSpawnPS::DestroyAllSpawnPoints()
{
    cWorld* pWorld = CurrentWorld();
    for (cKazPlayerSpawnPS_SpawnPos& pos : mvSpawnPos)
        if (pWorld && pos.mpPS && pWorld->ParticleSystemExists(pos.mpPS))
            pos.mpPS->Kill();
    mvSpawnPos.clear();
}

void cKazPlayerSpawnPS::Update(float)
{
    iCharacterBody* pBody = mpPlayer->GetCharacterBody();
    if (!mbActive || pBody == nullptr)
        return;
    cWorld* pWorld = CurrentWorld();
    const cVector3f vFeet = pBody->GetFeetPosition();
    const float fR = mfRadius;
    for (cKazPlayerSpawnPS_SpawnPos& pos : mvSpawnPos)
    {
        const cVector3f vD = pos.mvPos - vFeet;
        // Height is not tested: a player who climbs or falls keeps the systems where they are
        // until they wrap sideways.
        if (std::fabs(vD.x) <= fR && std::fabs(vD.z) <= fR)
        {
            pos.mvLocalPos = vD;
            continue;
        }
        // The old system has to be killed before mpPS is overwritten below, or it would stay in
        // the world with nothing here pointing to it.
        if (pos.mpPS && pWorld && pWorld->ParticleSystemExists(pos.mpPS))
            pos.mpPS->Kill();
        // Shifts by the full width, each axis on its own. With radius 10, a system at -10.5 goes
        // to 9.5, which keeps the spacing of the grid. After a jump longer than that the position
        // comes back by one width per update.
        const float fX = vD.x > fR ? vD.x - 2 * fR : vD.x < -fR ? vD.x + 2 * fR : vD.x;
        const float fZ = vD.z > fR ? vD.z - 2 * fR : vD.z < -fR ? vD.z + 2 * fR : vD.z;
        pos.mvPos =
            cVector3f(vFeet.x + fX,
                      vFeet.y + mfHeightFromFeet + cMath::RandRectf(mfHeightAddMin, mfHeightAddMax),
                      vFeet.z + fZ);
        // May be null here, yet the entry stays in the list and gets another try at its next wrap.
        pos.mpPS = CreatePS(pos);
    }
}
