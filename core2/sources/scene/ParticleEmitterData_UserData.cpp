#include <cmath>

#include "graphics/Material.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleEmitter_UserData.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        tString GetWord(cXmlElement* apElement, const char* apName, const char* apDefault)
        {
            return cString::ToLowerCase(apElement->GetAttributeString(apName, apDefault));
        }

        cVector2f ToRad(const cVector2f& avDeg)
        {
            return cVector2f(cMath::ToRad(avDeg.x), cMath::ToRad(avDeg.y));
        }

        cVector3f ToRad(const cVector3f& avDeg)
        {
            return cVector3f(cMath::ToRad(avDeg.x), cMath::ToRad(avDeg.y), cMath::ToRad(avDeg.z));
        }

        ePEStartPosType ToStartPosType(const tString& asWord)
        {
            return asWord == "sphere" ? ePEStartPosType_Sphere : ePEStartPosType_Box;
        }
    } // namespace

    cParticleEmitterData_UserData::cParticleEmitterData_UserData(const tString& asName,
                                                                 cResources* apResources,
                                                                 cGraphics* apGraphics)
        : iParticleEmitterData(asName, apResources, apGraphics), mfMaterialFps(0),
          mfMaxMaterialFrame(0), mfClosestDist(0), mbCollided(false), mpCollideNormal(nullptr),
          mpCollidePos(nullptr)
    {
    }

    cParticleEmitterData_UserData::~cParticleEmitterData_UserData() {}

    //------------------------------------------------------------------

    void cParticleEmitterData_UserData::LoadFromElement(cXmlElement* apElement)
    {
        if (apElement == nullptr)
            return;
        cXmlElement* e = apElement;

        msName = e->GetAttributeString("Name", "");
        mPEType = GetWord(e, "PEType", "normal") == "beam" ? ePEType_Beam : ePEType_Normal;

        // The pool is allocated from this number: a broken file must not ask for nothing or
        // for gigabytes.
        const int lMaxParticles = e->GetAttributeInt("MaxParticleNum", 1);
        mlMaxParticleNum = lMaxParticles;
        if (lMaxParticles < kMinParticleNum || lMaxParticles > kMaxParticleNum)
        {
            mlMaxParticleNum = lMaxParticles < kMinParticleNum ? kMinParticleNum : kMaxParticleNum;
            Warning("Particle emitter '%s': MaxParticleNum %d is out of range, using %d\n",
                    msName.c_str(), lMaxParticles, mlMaxParticleNum);
        }

        mbRespawn = e->GetAttributeBool("Respawn", false);
        mfParticlesPerSecond = e->GetAttributeFloat("ParticlesPerSecond", 1);
        mfStartTimeOffset = e->GetAttributeFloat("StartTimeOffset", 0);

        mfWarmUpTime = e->GetAttributeFloat("WarmUpTime", 0);
        mfWarmUpStepsPerSec = e->GetAttributeFloat("WarmUpStepsPerSec", 60);

        mfMinPauseLength = e->GetAttributeFloat("MinPauseLength", 0);
        mfMaxPauseLength = e->GetAttributeFloat("MaxPauseLength", 0);
        mfMinPauseInterval = e->GetAttributeFloat("MinPauseInterval", 0);
        mfMaxPauseInterval = e->GetAttributeFloat("MaxPauseInterval", 0);

        mvPosOffset = e->GetAttributeVector3f("PosOffset", cVector3f(0, 0, 0));
        mvAngleOffset = ToRad(e->GetAttributeVector3f("AngleOffset", cVector3f(0, 0, 0)));

        mlMaterialNum = e->GetAttributeInt("MaterialNum", 1);
        mfAnimationLength = e->GetAttributeFloat("AnimationLength", 1);
        msMaterial = e->GetAttributeString("Material", "");

        mvSubDiv = cString::ToVector2l(e->GetAttribute("SubDiv"), cVector2l(1, 1));
        mSubDivType = GetWord(e, "SubDivType", "random") == "animation" ? ePESubDivType_Animation
                                                                        : ePESubDivType_Random;

        LoadMaterials();

        mStartPosType = ToStartPosType(GetWord(e, "StartPosType", "box"));
        mvMinStartPos = e->GetAttributeVector3f("MinStartPos", cVector3f(0, 0, 0));
        mvMaxStartPos = e->GetAttributeVector3f("MaxStartPos", cVector3f(0, 0, 0));
        mvMinStartAngles = ToRad(e->GetAttributeVector2f("MinStartAngles", cVector2f(0, 0)));
        mvMaxStartAngles = ToRad(e->GetAttributeVector2f("MaxStartAngles", cVector2f(0, 0)));
        mfMinStartRadius = e->GetAttributeFloat("MinStartRadius", 0);
        mfMaxStartRadius = e->GetAttributeFloat("MaxStartRadius", 0);

        mStartVelType = ToStartPosType(GetWord(e, "StartVelType", "box"));
        mvMinStartVel = e->GetAttributeVector3f("MinStartVel", cVector3f(0, 0, 0));
        mvMaxStartVel = e->GetAttributeVector3f("MaxStartVel", cVector3f(0, 0, 0));
        mvMinStartVelAngles = ToRad(e->GetAttributeVector2f("MinStartVelAngles", cVector2f(0, 0)));
        mvMaxStartVelAngles = ToRad(e->GetAttributeVector2f("MaxStartVelAngles", cVector2f(0, 0)));
        mfMinStartVelSpeed = e->GetAttributeFloat("MinStartVelSpeed", 0);
        mfMaxStartVelSpeed = e->GetAttributeFloat("MaxStartVelSpeed", 0);

        mfMinSpeedMultiply = e->GetAttributeFloat("MinSpeedMultiply", 0);
        mfMaxSpeedMultiply = e->GetAttributeFloat("MaxSpeedMultiply", 0);
        mvMinStartAcc = e->GetAttributeVector3f("MinStartAcc", cVector3f(0, 0, 0));
        mvMaxStartAcc = e->GetAttributeVector3f("MaxStartAcc", cVector3f(0, 0, 0));
        mfMinVelMaximum = e->GetAttributeFloat("MinVelMaximum", 0);
        mfMaxVelMaximum = e->GetAttributeFloat("MaxVelMaximum", 0);
        mbUsesDirection = e->GetAttributeBool("UsesDirection", false);

        const tString sGravity = GetWord(e, "GravityType", "none");
        mGravityType = sGravity == "vector"   ? ePEGravityType_Vector
                       : sGravity == "center" ? ePEGravityType_Center
                                              : ePEGravityType_None;
        mvGravityAcc = e->GetAttributeVector3f("GravityAcc", cVector3f(0, 0, 0));

        mCoordSystem = GetWord(e, "CoordSystem", "world") == "local" ? ePECoordSystem_Local
                                                                     : ePECoordSystem_World;

        mbUsePartSpin = e->GetAttributeBool("UsePartSpin", false);
        mPartSpinType = GetWord(e, "PartSpinType", "constant") == "movement"
                            ? ePEPartSpinType_Movement
                            : ePEPartSpinType_Constant;
        mfMinSpinRange = e->GetAttributeFloat("MinSpinRange", 0);
        mfMaxSpinRange = e->GetAttributeFloat("MaxSpinRange", 0);

        mbUseRevolution = e->GetAttributeBool("UseRevolution", false);
        mvMinRevVel = e->GetAttributeVector3f("MinRevVel", cVector3f(0, 0, 0));
        mvMaxRevVel = e->GetAttributeVector3f("MaxRevVel", cVector3f(0, 0, 0));

        mfMinLifeSpan = e->GetAttributeFloat("MinLifeSpan", 0);
        mfMaxLifeSpan = e->GetAttributeFloat("MaxLifeSpan", 0);
        // Read for completeness: age is the only way a particle dies.
        (void)GetWord(e, "DeathType", "age");
        mDeathType = ePEDeathType_Age;
        msDeathPS = e->GetAttributeString("DeathPS", "");

        const tString sDraw = GetWord(e, "DrawType", "point");
        mDrawType = sDraw == "line"   ? ePEDrawType_Line
                    : sDraw == "axis" ? ePEDrawType_Axis
                                      : ePEDrawType_Point;

        mvMinStartSize = e->GetAttributeVector2f("MinStartSize", cVector2f(1, 1));
        mvMaxStartSize = e->GetAttributeVector2f("MaxStartSize", cVector2f(1, 1));
        mfStartRelSize = e->GetAttributeFloat("StartRelSize", 0);
        mfMiddleRelSize = e->GetAttributeFloat("MiddleRelSize", 0);
        mfMiddleRelSizeTime = e->GetAttributeFloat("MiddleRelSizeTime", 0);
        mfMiddleRelSizeLength = e->GetAttributeFloat("MiddleRelSizeLength", 0);
        mfEndRelSize = e->GetAttributeFloat("EndRelSize", 0);

        mbMultiplyRGBWithAlpha = e->GetAttributeBool("MultiplyRGBWithAlpha", false);

        mMinStartColor = e->GetAttributeColor("MinStartColor", cColor(1, 1, 1, 1));
        mMaxStartColor = e->GetAttributeColor("MaxStartColor", cColor(1, 1, 1, 1));
        mStartRelColor = e->GetAttributeColor("StartRelColor", cColor(1, 1, 1, 1));
        mMiddleRelColor = e->GetAttributeColor("MiddleRelColor", cColor(1, 1, 1, 1));
        mfMiddleRelColorTime = e->GetAttributeFloat("MiddleRelColorTime", 0);
        mfMiddleRelColorLength = e->GetAttributeFloat("MiddleRelColorLength", 0);
        mEndRelColor = e->GetAttributeColor("EndRelColor", cColor(1, 1, 1, 1));

        mbCollides = e->GetAttributeBool("Collides", false);
        mfMinBounceAmount = e->GetAttributeFloat("MinBounceAmount", 0);
        mfMaxBounceAmount = e->GetAttributeFloat("MaxBounceAmount", 0);
        mlMinCollisionMax = e->GetAttributeInt("MinCollisionMax", 0);
        mlMaxCollisionMax = e->GetAttributeInt("MaxCollisionMax", 0);
        mlCollisionUpdateRate = e->GetAttributeInt("CollisionUpdateRate", 0);

        mbUseBeamNoise = e->GetAttributeBool("UseBeamNoise", false);
        mlLowFreqPoints = e->GetAttributeInt("LowFreqPoints", 4);
        mlHighFreqPoints = e->GetAttributeInt("HighFreqPoints", 5);
        mvMinLowFreqNoise = e->GetAttributeVector3f("MinLowFreqNoise", cVector3f(0, 0, 0));
        mvMaxLowFreqNoise = e->GetAttributeVector3f("MaxLowFreqNoise", cVector3f(0, 0, 0));
        mvMinHighFreqNoise = e->GetAttributeVector3f("MinHighFreqNoise", cVector3f(0, 0, 0));
        mvMaxHighFreqNoise = e->GetAttributeVector3f("MaxHighFreqNoise", cVector3f(0, 0, 0));
    }

    void cParticleEmitterData_UserData::LoadMaterials()
    {
        cMaterialManager* pManager =
            mpResources != nullptr ? mpResources->GetMaterialManager() : nullptr;

        // No name means no material, not a file called ".mat".
        if (pManager != nullptr && !msMaterial.empty())
        {
            if (mlMaterialNum < 2)
            {
                AddMaterial(pManager->CreateMaterial(cString::SetFileExt(msMaterial, "mat")));
            }
            else
            {
                int lNum = mlMaterialNum;
                if (lNum > kMaxMaterialNum)
                {
                    Warning("Particle emitter '%s': MaterialNum %d is out of range, loading %d\n",
                            msName.c_str(), lNum, kMaxMaterialNum);
                    lNum = kMaxMaterialNum;
                }
                for (int i = 1; i <= lNum; ++i)
                {
                    const tString sNum =
                        i < 10 ? "0" + cString::ToString(i, 0) : cString::ToString(i, 0);
                    AddMaterial(
                        pManager->CreateMaterial(cString::SetFileExt(msMaterial + sNum, "mat")));
                }
            }
        }

        // An animation length of 0 or less (or not a number) leaves the material still
        // rather than running an infinite or undefined frame rate.
        const float fCount = static_cast<float>(mvMaterials.size());
        mfMaterialFps = 0;
        if (fCount > 0 && mfAnimationLength > 0 && std::isfinite(mfAnimationLength))
            mfMaterialFps = 1.0f / (mfAnimationLength / fCount);
        mfMaxMaterialFrame = fCount - 0.0001f;
    }

    //------------------------------------------------------------------

    iParticleEmitter* cParticleEmitterData_UserData::Create(const tString& asName,
                                                            const cVector3f& avSize)
    {
        cParticleEmitter_UserData* pEmitter = new cParticleEmitter_UserData(
            asName, &mvMaterials, avSize, mpGraphics, mpResources, this);

        cMatrixf mtx = cMath::MatrixRotate(mvAngleOffset, eEulerRotationOrder_XYZ);
        mtx.SetTranslation(mvPosOffset);
        pEmitter->SetMatrix(mtx);
        return pEmitter;
    }

    //------------------------------------------------------------------

    bool cParticleEmitterData_UserData::CheckCollision(const cVector3f& avStart,
                                                       const cVector3f& avEnd,
                                                       iPhysicsWorld* apPhysicsWorld,
                                                       cVector3f* apNormalOut,
                                                       cVector3f* apPointOut)
    {
        mfClosestDist = 99999;
        mbCollided = false;
        mpCollideNormal = apNormalOut;
        mpCollidePos = apPointOut;
        if (apPhysicsWorld == nullptr)
            return false;
        apPhysicsWorld->CastRay(this, avStart, avEnd, true, true, true, false);
        return mbCollided;
    }

    bool cParticleEmitterData_UserData::OnIntersect(iPhysicsBody* apBody,
                                                    cPhysicsRayParams* apParams)
    {
        if (apBody == nullptr || apParams == nullptr)
            return true;
        if (!apBody->IsActive() || apBody->IsCharacter())
            return true;
        if (apParams->mfDist < mfClosestDist)
        {
            mbCollided = true;
            mfClosestDist = apParams->mfDist;
            if (mpCollideNormal != nullptr)
                *mpCollideNormal = apParams->mvNormal;
            if (mpCollidePos != nullptr)
                *mpCollidePos = apParams->mvPoint;
        }
        return true;
    }
} // namespace vyr
