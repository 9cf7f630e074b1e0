#pragma once
// A seemingly endless field of particle systems (dust and the like) around the player's feet:
// laid out on a jittered grid in a square, and a system that falls behind by more than half
// the square is killed and made again on the far side. What and how densely: a ".sps" file.
#include <vector>

#include "graphics/Color.h"
#include "math/MathTypes.h"
#include "player/PlayerHelper.h"

namespace vyr
{
    class cParticleSystem;
    class cXmlElement;
} // namespace vyr

class cKazPlayerSpawnPS_SpawnPos
{
public:
    vyr::cParticleSystem* mpPS = nullptr;
    vyr::cVector3f mvPos = vyr::cVector3f(0, 0, 0);
    vyr::cVector3f mvLocalPos = vyr::cVector3f(0, 0, 0);
};

class cKazPlayerSpawnPS : public iKazPlayerHelper
{
public:
    explicit cKazPlayerSpawnPS(cKazPlayer* apPlayer);

    void Update(float afTimeStep) override;
    void Reset() override;

    // False with a log line, and nothing changed, when the file cannot be used.
    bool Start(const vyr::tString& asFile);
    void Stop() { mbActive = false; }
    void RespawnAll();
    bool IsActive() const { return mbActive; }
    // The settings of a spawn-particle document (its root's attributes) into the members;
    // false with a log line, and nothing changed, when the field could not be built.
    bool ReadSettings(vyr::cXmlElement* apRoot, const vyr::tString& asName);

    bool mbActive;
    vyr::tString msFile;
    vyr::tString msParticleSystem;
    float mfHeightFromFeet;
    float mfHeightAddMin;
    float mfHeightAddMax;
    float mfDensity;
    float mfRadius;
    vyr::cColor mColor;
    bool mbFadePS;
    float mfPSMinFadeStart;
    float mfPSMinFadeEnd;
    float mfPSMaxFadeStart;
    float mfPSMaxFadeEnd;
    std::vector<cKazPlayerSpawnPS_SpawnPos> mvSpawnPos;

private:
    bool LoadSpawnPSFile(const vyr::tString& asFile);
    void GenerateAllSpawnPos();
    void DestroyAllSpawnPoints();
    vyr::cParticleSystem* CreatePS(const cKazPlayerSpawnPS_SpawnPos& aPos);
};
